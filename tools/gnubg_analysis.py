# SPDX-License-Identifier: GPL-3.0-or-later
# Lodrin's analysis of recorded games against GNU Backgammon's own analysis of
# the same games: the record is exported as a .mat (lodrin-engine
# export-mat), imported into GNU Backgammon and analysed there (cubeful,
# 2-ply by default), and each checker decision is paired with the same
# decision of `lodrin-engine analyse --json`. Decisions with one legal move
# and moves outside standard backgammon are left out of both.
#
#   lodrin-engine selfplay --record games.rec --games 100 --cube \
#       --level expert --against standard
#   ANALYSIS_RECORD=games.rec python3 tools/gnubg_analysis.py
#
# Figures: the Pearson correlation of the per-game checker error rates of
# each side (thousandths of the equity per decision), the share of GNU
# Backgammon's very bad moves Lodrin marks bad or worse, and the share of
# Lodrin's very bad moves GNU Backgammon marks doubtful or worse.
#
# Run with plain python3 it starts itself inside gnubg when gnubg is
# installed, and says it is skipped (exit status 77) when it is not.
# ANALYSIS_MAT names a .mat match (selfplay --match writes them) to take in
# place of a record: its games are judged at their scores, Lodrin's losses
# and GNU Backgammon's both on the scale of money equity (a single win +1).
# Optional: LODRIN_ENGINE (the engine), ANALYSIS_PLIES (GNU Backgammon's
# depth, 2), ANALYSIS_LODRIN_PLIES (Lodrin's, as analyse's --ply),
# ANALYSIS_JSON (the output of analyse --json for the record, written
# before, instead of running it in every process), ANALYSIS_FIRST
# and ANALYSIS_COUNT (a slice of the games, to share a long record among
# processes), ANALYSIS_PAIRS (a file that receives one line per paired
# decision: game, side, Lodrin's equity lost, GNU Backgammon's), and
# ANALYSIS_COMBINE (pair files written by earlier runs, separated by
# commas: the figures over all of them, without gnubg).
import math
import os
import shutil
import subprocess
import sys

THRESHOLDS = [("very bad", 0.16), ("bad", 0.08), ("doubtful", 0.04)]
RANK = {"": 0, "doubtful": 1, "bad": 2, "very bad": 3}


def mark(lost):
    for name, least in THRESHOLDS:
        if lost >= least - 1e-9:
            return name
    return ""


def pearson(xs, ys):
    n = len(xs)
    if n < 2:
        return float("nan")
    mx, my = sum(xs) / n, sum(ys) / n
    sxy = sum((x - mx) * (y - my) for x, y in zip(xs, ys))
    sxx = sum((x - mx) ** 2 for x in xs)
    syy = sum((y - my) ** 2 for y in ys)
    return sxy / math.sqrt(sxx * syy) if sxx > 0 and syy > 0 else float("nan")


def figures(pairs):
    """pairs: (game, side, lodrin lost, gnubg lost); the figures as text."""
    per = {}
    for game, side, ours, theirs in pairs:
        t = per.setdefault((game, side), [0, 0.0, 0.0])
        t[0] += 1
        t[1] += ours
        t[2] += theirs
    keys = sorted(per)
    ours_rates = [1000 * per[k][1] / per[k][0] for k in keys]
    their_rates = [1000 * per[k][2] / per[k][0] for k in keys]
    their_very_bad = [p for p in pairs if mark(p[3]) == "very bad"]
    our_very_bad = [p for p in pairs if mark(p[2]) == "very bad"]
    caught = sum(1 for p in their_very_bad if RANK[mark(p[2])] >= RANK["bad"])
    confirmed = sum(1 for p in our_very_bad if RANK[mark(p[3])] >= RANK["doubtful"])
    games = len(set(p[0] for p in pairs))
    lines = [
        "games %d, checker decisions paired %d, game sides %d" % (games, len(pairs), len(keys)),
        "error rate per decision: Lodrin %.1f, GNU Backgammon %.1f (thousandths)"
        % (1000 * sum(p[2] for p in pairs) / max(1, len(pairs)),
           1000 * sum(p[3] for p in pairs) / max(1, len(pairs))),
        "pearson r of the per-game checker error rates %.3f" % pearson(ours_rates, their_rates),
        "GNU Backgammon's very bad marked bad or worse by Lodrin: %d of %d (%.1f %%)"
        % (caught, len(their_very_bad), 100.0 * caught / max(1, len(their_very_bad))),
        "Lodrin's very bad marked doubtful or worse by GNU Backgammon: %d of %d (%.1f %%)"
        % (confirmed, len(our_very_bad), 100.0 * confirmed / max(1, len(our_very_bad))),
    ]
    return "\n".join(lines)


def read_pairs(path):
    pairs = []
    with open(path) as f:
        for line in f:
            w = line.split()
            if len(w) == 4:
                pairs.append((int(w[0]), w[1], float(w[2]), float(w[3])))
    return pairs


if os.environ.get("ANALYSIS_COMBINE"):
    pairs = []
    # Each file's games apart: the files of separate matches number theirs
    # from 1 each.
    for k, path in enumerate(os.environ["ANALYSIS_COMBINE"].split(",")):
        pairs += [((k, p[0]),) + p[1:] for p in read_pairs(path)]
    print(figures(pairs))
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
        print("gnubg_analysis: skipped: GNU Backgammon (gnubg) is not installed")
        sys.exit(77)
    os.execv(program, [program, "-t", "-q", "-p", os.path.abspath(__file__)])

import json  # noqa: E402
import tempfile  # noqa: E402

engine = os.environ.get("LODRIN_ENGINE", "build/release/bin/lodrin-engine")
record = os.environ.get("ANALYSIS_RECORD", "games.rec")
plies = int(os.environ.get("ANALYSIS_PLIES", "2"))
first = int(os.environ.get("ANALYSIS_FIRST", "0"))
count = int(os.environ.get("ANALYSIS_COUNT", "-1"))
pairs_file = os.environ.get("ANALYSIS_PAIRS")

matches = os.environ.get("ANALYSIS_MAT")
if matches:
    with open(matches) as f:
        mat = f.read()
    record = matches
else:
    mat = subprocess.run([engine, "export-mat", record], capture_output=True, text=True, check=True).stdout
ours = {}
depth = ["--ply", os.environ["ANALYSIS_LODRIN_PLIES"]] if os.environ.get("ANALYSIS_LODRIN_PLIES") else []
if os.environ.get("ANALYSIS_JSON"):
    with open(os.environ["ANALYSIS_JSON"]) as f:
        analysed = f.read()
else:
    analysed = subprocess.run(
        [engine, "analyse", record, "--json"] + depth, capture_output=True, text=True, check=True
    ).stdout
for line in analysed.splitlines():
    o = json.loads(line)
    if o.get("summary") or o["kind"] != "move":
        continue
    ours.setdefault(o["game"], []).append(o)

# The .mat's games, a block each from its " Game N" line; the slice asked
# for is written to a file of its own with the match's header.
lines = mat.splitlines(keepends=True)
starts = [i for i, l in enumerate(lines) if l.strip().startswith("Game ")]
header = "".join(lines[: starts[0]]) if starts else mat
blocks = ["".join(lines[s:e]) for s, e in zip(starts, starts[1:] + [len(lines)])]
chosen = list(range(len(blocks)))[first:] if count < 0 else list(range(len(blocks)))[first:first + count]
slice_file = tempfile.NamedTemporaryFile("w", suffix=".mat", delete=False)
# GNU Backgammon reads a match from its game 1: the slice's games are
# numbered again from there.
renumbered = [
    blocks[i].replace(blocks[i].split("\n", 1)[0], " Game %d" % (k + 1), 1) for k, i in enumerate(chosen)
]
slice_file.write(header + "".join(renumbered))
slice_file.close()

for kind in ("chequerplay", "cubedecision"):
    gnubg.command("set analysis %s evaluation plies %d" % (kind, plies))
    gnubg.command("set analysis %s evaluation prune on" % kind)
    gnubg.command("set analysis %s evaluation cubeful on" % kind)
gnubg.command("set analysis threshold doubtful 0.04")
gnubg.command("set analysis threshold bad 0.08")
gnubg.command("set analysis threshold verybad 0.16")
gnubg.command("import mat %s" % slice_file.name)
gnubg.command("analyse match")
match = gnubg.match(analysis=1, boards=0, statistics=0, verbose=0)
os.unlink(slice_file.name)

pairs = []
skipped = 0
for index, g in zip(chosen, match["games"]):
    number = index + 1
    mine = [o for o in ours.get(number, [])]
    theirs = [a for a in g["game"] if a.get("action") == "move"]
    if len(mine) != len(theirs):
        skipped += 1
        continue
    # GNU Backgammon's letter for each side, from the first move.
    sides = {}
    for o, a in zip(mine, theirs):
        sides.setdefault(a["player"], o["side"])
        if sides[a["player"]] != o["side"] or "-".join(str(d) for d in sorted(a["dice"], reverse=True)) != "-".join(
            sorted(o["dice"].split("-"), reverse=True)
        ):
            skipped += 1
            break
        analysis = a.get("analysis", {})
        moves = analysis.get("moves", ())
        if o["counted"] is not True or o["standard"] is not True or len(moves) < 2 or "imove" not in analysis:
            continue
        lost = max(0.0, moves[0]["score"] - moves[analysis["imove"]]["score"])
        # In a match both are read on the scale of money equity.
        pairs.append((number, o["side"], o.get("normalisedLost", o["lost"]), lost))

if pairs_file:
    with open(pairs_file, "w") as f:
        for p in pairs:
            f.write("%d %s %.5f %.5f\n" % p)
print("GNU Backgammon %d-ply cubeful against Lodrin's analysis" % plies)
if skipped:
    print("games left out (their moves did not pair): %d" % skipped)
print(figures(pairs))
