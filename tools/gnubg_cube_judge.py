# SPDX-License-Identifier: GPL-3.0-or-later
# GNU Backgammon's verdict on the Expert's cube decisions in money play:
# each decision a cubeful match recorded (tools/gnubg_match.py with CUBE=1
# and LODRIN_CUBE_RECORD: "double" before the Expert's own roll, "take"
# when GNU Backgammon doubled it) evaluated by GNU Backgammon's cubeful
# evaluation at 2-ply, without the Jacoby rule or beavers. A double is
# worth the taker's better answer (take or drop) and not doubling the
# position played on; the error is what the Expert's choice gave up against
# the better one, per unit of the cube (GNU Backgammon's normalised
# equity), nothing when it chose alike.
#
#   CUBE=1 LODRIN_CUBE_RECORD=cube.txt GAMES=400 gnubg -t -q -p tools/gnubg_match.py
#   JUDGE_INPUT=cube.txt python3 tools/gnubg_cube_judge.py
#
# Every take decision is counted; a double decision is counted as a real
# one when the Expert doubled, the judge would have, or doubling is within
# 0.16 of not doubling (the rest are the long stretches of no double that
# every game has, and are reported apart).
#
# Run with plain python3 it starts itself inside gnubg when gnubg is
# installed, and says it is skipped (exit status 77) when it is not.
# Optional: LODRIN_ENGINE (the engine asked again for the chances its rule
# reads, for JUDGE_RULES), JUDGE_PLIES (2 by default), JUDGE_FIRST and
# JUDGE_COUNT (a slice of the decisions), JUDGE_DETAILS (a file that
# receives one line per decision: its kind, the error, the judge's three
# equities, the GNUbg ID and the Expert's answer), JUDGE_RULES (1: the same
# decisions taken again by variants of the Expert's cube rule, worked out
# here from the chances the engine prints with `cube --chances`, each
# variant's error printed; the first variant is the engine's own rule, and
# the number of decisions where its answer differs from the engine's is
# printed as a check).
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
        print("gnubg_cube_judge: skipped: GNU Backgammon (gnubg) is not installed")
        sys.exit(77)
    os.execv(program, [program, "-t", "-q", "-p", os.path.abspath(__file__)])

import base64  # noqa: E402
import math  # noqa: E402
import subprocess  # noqa: E402

engine = os.environ.get("LODRIN_ENGINE", "build/release/bin/lodrin-engine")
source = os.environ.get("JUDGE_INPUT", "cube.txt")
plies = int(os.environ.get("JUDGE_PLIES", "2"))
first = int(os.environ.get("JUDGE_FIRST", "0"))
count = int(os.environ.get("JUDGE_COUNT", "-1"))
details = open(os.environ["JUDGE_DETAILS"], "w") if os.environ.get("JUDGE_DETAILS") else None
rules = os.environ.get("JUDGE_RULES", "0") == "1"

gnubg.command("new game")
context = gnubg.evalcontext(1, plies, 1, 1, 0.0)


def match_fields(match_id):
    # The Match ID's fields, least significant bit first: the cube's log,
    # its owner (0 or 1 the player, 3 centred), then the rest.
    bits = int.from_bytes(base64.b64decode(match_id), "little")
    return {"cube": 1 << (bits & 15), "owner": (bits >> 4) & 3}


def cube_info(cube, owner):
    # `owner` 0 the side on roll, 1 the other, 3 centred; money play
    # without the Jacoby rule or beavers, as the game plays it.
    ci = gnubg.cubeinfo(cube, -1 if owner == 3 else owner, 0, 0, (0, 0), 0)
    ci["jacoby"] = 0
    ci["beavers"] = 0
    return ci


asker = None
if rules:
    asker = subprocess.Popen(
        [engine, "cube", "--level", "expert", "--chances"],
        stdin=subprocess.PIPE,
        stdout=subprocess.PIPE,
        text=True,
    )


def chances_of(gnubg_id):
    # The engine's answer, the doubler's chances now and one roll ahead,
    # and the cube's life.
    asker.stdin.write(gnubg_id + "\n")
    asker.stdin.flush()
    words = asker.stdout.readline().split()
    numbers = [float(w) for w in words[2:]]
    return words[:2], numbers[0:5], numbers[5:10], numbers[10]


def equity(c):
    return 2.0 * c[0] - 1.0 + c[1] - c[3] + c[2] - c[4]


def takes(c, life, scale):
    # The Expert's take point for the taker of the doubler's chances `c`.
    pw = 1.0 - c[0]
    pl = c[0]
    win = (pw + c[3] + c[4]) / pw if pw > 1e-9 else 1.0
    lose = (pl + c[1] + c[2]) / pl if pl > 1e-9 else 1.0
    return pw >= (lose - 0.5) / (win + lose + scale * life)


def doubles(c, life, owned, cube, rule):
    if cube >= 32:
        return False
    e = equity(c)
    if not takes(c, life, rule["take"]):
        return e <= rule["cash"]
    return e >= (rule["owned"] if owned else rule["centred"]) * life and e > 0


# The variants: the engine's own rule first (the doubler's chances one roll
# ahead, 0.64 of the cube's life centred, 0.7 owned), then each threshold
# moved, and the rule before it (the chances before the roll at 0-ply, 0.54
# and 0.6).
variants = [("the rule as it stands", dict(ahead=True, take=0.5, centred=0.64, owned=0.7, cash=1.0))]
base = variants[0][1]
for name, key, values in [
    ("centred", "centred", [0.54, 0.59, 0.69, 0.74]),
    ("owned", "owned", [0.6, 0.65, 0.75, 0.8]),
    ("too good above", "cash", [0.9, 0.95, 1.05, 1.1]),
    ("take life weight", "take", [0.3, 0.4, 0.6, 0.7]),
]:
    for v in values:
        variants.append(("%s %.2f" % (name, v), dict(base, **{key: v})))
variants.append(("0-ply chances", dict(base, ahead=False)))
variants.append(("before: 0-ply, 0.54 and 0.60", dict(base, ahead=False, centred=0.54, owned=0.6)))
variant_lost = [[0.0, 0.0] for _ in variants]  # double decisions, take decisions
disagreements = 0

counted = {"double": [0, 0.0, 0, []], "take": [0, 0.0, 0, []], "quiet": [0, 0.0, 0, []]}
with open(source) as lines:
    for index, line in enumerate(lines):
        if index < first or (count >= 0 and index >= first + count):
            continue
        words = line.split()
        if len(words) != 4 or words[0] not in ("double", "take"):
            continue
        kind, gnubg_id, answer_double, answer_take = words
        position_id, match_id = gnubg_id.split(":")
        fields = match_fields(match_id)
        board = gnubg.positionfromid(position_id)
        ci = cube_info(fields["cube"], fields["owner"])
        _, no_double, double_take, double_pass, _, _ = gnubg.cfevaluate(board, ci, context)
        doubled = min(double_take, double_pass)
        if kind == "double":
            best = max(no_double, doubled)
            chose = doubled if answer_double == "double" else no_double
            lost = best - chose
            real = (answer_double == "double" or doubled > no_double or
                    abs(no_double - doubled) < 0.16)
            slot = "double" if real else "quiet"
        else:
            best = max(-double_take, -double_pass)
            chose = -double_take if answer_take == "take" else -double_pass
            lost = best - chose
            slot = "take"
        lost = max(0.0, lost)
        t = counted[slot]
        t[0] += 1
        t[1] += lost
        t[2] += 1 if lost > 0.04 else 0
        t[3].append(lost)
        if details:
            details.write("%s %.5f %.4f %.4f %.4f %s %s %s\n" % (
                slot, lost, no_double, double_take, double_pass, gnubg_id, answer_double,
                answer_take))
        if asker:
            answer, now, ahead, life = chances_of(gnubg_id)
            owned = fields["owner"] == 0
            for i, (_, rule) in enumerate(variants):
                c = ahead if rule["ahead"] else now
                if kind == "double":
                    d = doubles(c, life, owned, fields["cube"], rule)
                    if i == 0 and d != (answer[0] == "double"):
                        disagreements += 1
                    variant_lost[i][0] += best - (doubled if d else no_double)
                else:
                    k = takes(c, life, rule["take"])
                    if i == 0 and k != (answer[1] == "take"):
                        disagreements += 1
                    variant_lost[i][1] += best - (-double_take if k else -double_pass)

if details:
    details.close()


def spread(losses):
    n = len(losses)
    if n < 2:
        return 0.0
    mean = sum(losses) / n
    return math.sqrt(sum((x - mean) ** 2 for x in losses) / (n - 1) / n)


print("GNU Backgammon %d-ply, cubeful money equity lost per cube decision" % plies)
for slot, label in [("double", "double"), ("take", "take"), ("quiet", "no double, clear")]:
    n, lost, blunders, losses = counted[slot]
    print("%-16s decisions %6d  per decision %.5f (%.5f)  over 0.04 %5.1f %%  in all %.3f" % (
        label, n, lost / n if n else 0.0, spread(losses), 100.0 * blunders / n if n else 0.0,
        lost))
real = counted["double"][3] + counted["take"][3]
print("%-16s decisions %6d  per decision %.5f (%.5f)" % (
    "double and take", len(real), sum(real) / len(real) if real else 0.0, spread(real)))
if asker:
    print("the rule's answers differing from the engine's: %d" % disagreements)
    print("equity lost in all, by variant of the rule (double decisions, take decisions):")
    for (name, _), (d, k) in zip(variants, variant_lost):
        print("  %-32s %8.3f %8.3f %8.3f" % (name, d, k, d + k))
