# GNU Backgammon's verdict on the Expert's choices: each position the Expert
# faced in a match against GNU Backgammon (tools/gnubg_match.py with
# LODRIN_RECORD), its move and GNU Backgammon's best move evaluated by GNU
# Backgammon at 2-ply, cubeless; the equity lost per decision, by the kind of
# position as GNU Backgammon classifies it (contact, race, bear-off).
#
#   LODRIN_RECORD=decisions.txt GAMES=400 gnubg -t -q -p tools/gnubg_match.py
#   JUDGE_INPUT=decisions.txt gnubg -t -q -p tools/gnubg_judge.py
#
# Run with plain python3 it starts itself inside gnubg when gnubg is
# installed, and says it is skipped (exit status 77) when it is not.
# Optional: LODRIN_ENGINE (the engine that counts the legal moves: a
# decision with one is not counted), JUDGE_PLIES (2 by default), JUDGE_PRUNE
# (1 by default: GNU Backgammon's pruning networks, as its own 2-ply
# setting), JUDGE_FIRST and JUDGE_COUNT (a slice of the decisions, to share a
# long file among processes), JUDGE_GAMES (the games the decisions came
# from, for the points lost per game), JUDGE_DETAILS (a file that receives
# one line per decision: its kind, the equity lost, the position, dice and
# both moves' results), JUDGE_KINDS (the kinds judged, "race,bear-off" for
# instance), JUDGE_REPLAY (engine options, "--ply 1" for instance: each
# position's move is chosen again by the engine with them and that choice
# is judged, so that two settings meet the same positions).
import os
import shutil
import sys

try:
    import gnubg
except ImportError:
    gnubg = None

if gnubg is None:
    program = shutil.which("gnubg") or (
        "/usr/games/gnubg" if os.path.exists("/usr/games/gnubg") else None
    )
    if program is None:
        print("gnubg_judge: skipped: GNU Backgammon (gnubg) is not installed")
        sys.exit(77)
    os.execv(program, [program, "-t", "-q", "-p", os.path.abspath(__file__)])

import subprocess  # noqa: E402

engine = os.environ.get("LODRIN_ENGINE", "build/release/bin/lodrin-engine")
source = os.environ.get("JUDGE_INPUT", "decisions.txt")
plies = int(os.environ.get("JUDGE_PLIES", "2"))
prune = int(os.environ.get("JUDGE_PRUNE", "1"))
first = int(os.environ.get("JUDGE_FIRST", "0"))
count = int(os.environ.get("JUDGE_COUNT", "-1"))
games = int(os.environ.get("JUDGE_GAMES", "0"))
details = open(os.environ["JUDGE_DETAILS"], "w") if os.environ.get("JUDGE_DETAILS") else None
wanted = os.environ.get("JUDGE_KINDS", "contact,race,bear-off").split(",")
replay = os.environ.get("JUDGE_REPLAY", "").split()

gnubg.command("new game")
context = gnubg.evalcontext(0, plies, prune, 1, 0.0)
cube = gnubg.cubeinfo()
# The engine's legal moves, to leave out the decisions with one.
mover = subprocess.Popen(
    [engine, "moves", "--side", "computer", "--level", "expert", "--no-bearoff"],
    stdin=subprocess.PIPE,
    stdout=subprocess.PIPE,
    stderr=subprocess.DEVNULL,
    text=True,
)


chooser = None
if replay:
    chooser = subprocess.Popen(
        [engine, "best", "--side", "computer", "--level", "expert"] + replay,
        stdin=subprocess.PIPE,
        stdout=subprocess.PIPE,
        text=True,
    )


def choice_again(position_id, dice):
    chooser.stdin.write("%s %s\n" % (position_id, dice))
    chooser.stdin.flush()
    return chooser.stdout.readline().split()[-1]


def legal_results(position_id, dice):
    mover.stdin.write("%s %s\n" % (position_id, dice))
    mover.stdin.flush()
    return len(mover.stdout.readline().split())


def kind(board):
    # GNU Backgammon's classes: 4 to 7 the bear-off databases' positions,
    # 8 a race, 9 and 10 contact.
    c = gnubg.classifypos(board)
    if 4 <= c <= 7:
        return "bear-off"
    if c == 8:
        return "race"
    return "contact"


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


def equity_after(after):
    # The mover's cubeless equity with the other side on roll.
    opp, me = list(after[0]), list(after[1])
    if sum(me) == 0:
        if sum(opp) < 15:
            return 1.0
        return 3.0 if opp[24] > 0 or sum(opp[18:24]) > 0 else 2.0
    return -gnubg.evaluate((me, opp), cube, context)[5]


def same(a, b):
    return list(a[0]) == list(b[0]) and list(a[1]) == list(b[1])


kinds = ["contact", "race", "bear-off"]
totals = {k: [0, 0.0, 0] for k in kinds}  # decisions, equity lost, blunders
with open(source) as lines:
    for index, line in enumerate(lines):
        if index < first or (count >= 0 and index >= first + count):
            continue
        words = line.split()
        if len(words) != 3:
            continue
        position_id, dice, chosen_id = words
        board = gnubg.positionfromid(position_id)
        k = kind(board)
        if k not in wanted or legal_results(position_id, dice) <= 1:
            continue
        if chooser:
            chosen_id = choice_again(position_id, dice)
        chosen = gnubg.positionfromid(chosen_id)
        gnubg.command("set dice %s %s" % (dice[0], dice[1]))
        best = after_move(board, gnubg.findbestmove(board, cube, context))
        lost = 0.0
        if not same(best, chosen):
            lost = max(0.0, equity_after(best) - equity_after(chosen))
        totals[k][0] += 1
        totals[k][1] += lost
        totals[k][2] += 1 if lost > 0.04 else 0
        if details:
            details.write(
                "%s %.5f %s %s %s %s\n"
                % (k, lost, position_id, dice, chosen_id, gnubg.positionid(best))
            )

if details:
    details.close()
print("GNU Backgammon %d-ply, cubeless equity lost per decision" % plies)
all_decisions = sum(t[0] for t in totals.values())
all_lost = sum(t[1] for t in totals.values())
for k in kinds + ["all"]:
    n, lost, blunders = (all_decisions, all_lost, sum(t[2] for t in totals.values())) if k == "all" else totals[k]
    line = "%-8s decisions %6d  per decision %.5f  over 0.04 %5.1f %%" % (
        k,
        n,
        lost / n if n else 0.0,
        100.0 * blunders / n if n else 0.0,
    )
    if games:
        line += "  per game %.4f" % (lost / games)
    print(line)
