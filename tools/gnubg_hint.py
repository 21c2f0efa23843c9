# SPDX-License-Identifier: GPL-3.0-or-later
# Hint's first move against GNU Backgammon's own first choice at 2-ply, on
# the positions of recorded games: each move of the games (both sides, only
# where more than one result is legal) in turn, up to HINT_POSITIONS of
# them, Hint's first move (lodrin-engine hint) against the move GNU Backgammon finds at 2-ply,
# both results evaluated by GNU Backgammon at 2-ply, cubeless.
#
#   lodrin-engine selfplay --record games.rec --games 100 --cube \
#       --level expert --against standard
#   HINT_RECORD=games.rec python3 tools/gnubg_hint.py
#
# It prints the share of positions where the two first moves are the same
# and where Hint's is within 0.02 of GNU Backgammon's. Run with plain
# python3 it starts itself inside gnubg when gnubg is installed, and says it
# is skipped (exit status 77) when it is not. Optional: LODRIN_ENGINE,
# HINT_POSITIONS (1000), HINT_FIRST and HINT_COUNT (a slice of the
# positions, to share them among processes), HINT_DETAILS (a file with one
# line per position: the equity Hint's move gives up, the position, the
# dice), HINT_COMBINE (detail files of earlier runs, separated by commas:
# the figures over all of them, without gnubg).
import os
import shutil
import subprocess
import sys


def figures(losses):
    n = len(losses)
    same = sum(1 for x in losses if x == 0.0)
    close = sum(1 for x in losses if x <= 0.02 + 1e-9)
    return (
        "positions %d\nthe same first move %d (%.1f %%)\nwithin 0.02 of GNU Backgammon's %d (%.1f %%)\n"
        "equity given up per position %.4f"
        % (n, same, 100.0 * same / max(1, n), close, 100.0 * close / max(1, n), sum(losses) / max(1, n))
    )


if os.environ.get("HINT_COMBINE"):
    losses = []
    for path in os.environ["HINT_COMBINE"].split(","):
        with open(path) as f:
            losses += [float(line.split()[0]) for line in f if line.strip()]
    print(figures(losses))
    sys.exit(0)

try:
    import gnubg
except ImportError:
    gnubg = None

if gnubg is None:
    program = shutil.which("gnubg") or (
        "/usr/games/gnubg" if os.path.exists("/usr/games/gnubg") else None
    )
    if program is None:
        print("gnubg_hint: skipped: GNU Backgammon (gnubg) is not installed")
        sys.exit(77)
    os.execv(program, [program, "-t", "-q", "-p", os.path.abspath(__file__)])

import tempfile  # noqa: E402

engine = os.environ.get("LODRIN_ENGINE", "build/release/bin/lodrin-engine")
record = os.environ.get("HINT_RECORD", "games.rec")
wanted = int(os.environ.get("HINT_POSITIONS", "1000"))
first = int(os.environ.get("HINT_FIRST", "0"))
count = int(os.environ.get("HINT_COUNT", "-1"))
details = open(os.environ["HINT_DETAILS"], "w") if os.environ.get("HINT_DETAILS") else None

mat = subprocess.run([engine, "export-mat", record], capture_output=True, text=True, check=True).stdout
mat_file = tempfile.NamedTemporaryFile("w", suffix=".mat", delete=False)
mat_file.write(mat)
mat_file.close()
gnubg.command("import mat %s" % mat_file.name)
os.unlink(mat_file.name)
match = gnubg.match(analysis=0, boards=1, statistics=0, verbose=0)
# A game of its own to set the dice in.
gnubg.command("new game")

chooser = subprocess.Popen([engine, "hint"], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
mover = subprocess.Popen(
    [engine, "moves", "--side", "computer", "--level", "expert"],
    stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
)


def ask(process, question):
    process.stdin.write(question + "\n")
    process.stdin.flush()
    return process.stdout.readline().split()


def hint_first(question):
    # The hint's moves, a line each and an empty line after them.
    chooser.stdin.write(question + "\n")
    chooser.stdin.flush()
    lines = []
    while True:
        line = chooser.stdout.readline()
        if not line.strip():
            return lines[0].split()
        lines.append(line)


def after_move(board, move):
    opp, me = list(board[0]), list(board[1])
    for i in range(0, len(move), 2):
        f, t = move[i], move[i + 1]
        if f == 0 and t == 0:
            break
        me[f - 1] -= 1
        if t > 0:
            if opp[24 - t] == 1:
                opp[24 - t] = 0
                opp[24] += 1
            me[t - 1] += 1
    return (opp, me)


context = gnubg.evalcontext(0, 2, 1, 1, 0.0)
cube = gnubg.cubeinfo()


def equity_after(after):
    opp, me = list(after[0]), list(after[1])
    if sum(me) == 0:
        if sum(opp) < 15:
            return 1.0
        return 3.0 if opp[24] > 0 or sum(opp[18:24]) > 0 else 2.0
    return -gnubg.evaluate((me, opp), cube, context)[5]


def same(a, b):
    return list(a[0]) == list(b[0]) and list(a[1]) == list(b[1])


# The positions in the order played, those with a choice.
positions = []
for g in match["games"]:
    for a in g["game"]:
        if a.get("action") != "move" or not a.get("dice") or "board" not in a:
            continue
        dice = "%d%d" % tuple(a["dice"])
        positions.append((a["board"], dice))
chosen = []
for position_id, dice in positions:
    if len(chosen) >= wanted:
        break
    if len(ask(mover, "%s %s" % (position_id, dice))) > 1:
        chosen.append((position_id, dice))
chosen = chosen[first:] if count < 0 else chosen[first:first + count]

losses = []
for position_id, dice in chosen:
    board = gnubg.positionfromid(position_id)
    hint = gnubg.positionfromid(hint_first("%s %s" % (position_id, dice))[-1])
    gnubg.command("set dice %s %s" % (dice[0], dice[1]))
    best = after_move(board, gnubg.findbestmove(board, cube, context))
    lost = 0.0 if same(best, hint) else max(0.0, equity_after(best) - equity_after(hint))
    losses.append(lost)
    if details:
        details.write("%.5f %s %s\n" % (lost, position_id, dice))
if details:
    details.close()
print("Hint's first move against GNU Backgammon 2-ply")
print(figures(losses))
