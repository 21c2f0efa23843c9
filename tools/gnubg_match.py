# Cubeless money games of the Expert level against GNU Backgammon's 0-ply
# play, run inside GNU Backgammon's Python:
#
#   LODRIN_ENGINE=build/release/bin/lodrin-engine GAMES=1000 SEED=1 \
#       gnubg -t -q -p tools/gnubg_match.py
#
# Optional: LODRIN_WEIGHTS (a weights file), LODRIN_PLY (1 or 2 for the
# look-ahead), LODRIN_NO_BEAROFF=1 (the races by the network alone),
# GNUBG_PLIES (GNU Backgammon's depth, 0 by default), LODRIN_RECORD (a file
# that receives each position the Expert faced, its dice and the position
# after its move, one line each, for tools/gnubg_judge.py). Games go
# in pairs with the same dice, each side beginning once; the points per game
# are the Expert's, with the standard error over the pairs.
import math
import os
import random
import subprocess

import gnubg

engine = os.environ.get("LODRIN_ENGINE", "build/release/bin/lodrin-engine")
games = int(os.environ.get("GAMES", "200"))
seed = int(os.environ.get("SEED", "1"))
args = [engine, "best", "--side", "computer", "--level", "expert"]
if os.environ.get("LODRIN_WEIGHTS"):
    args += ["--weights", os.environ["LODRIN_WEIGHTS"]]
if os.environ.get("LODRIN_PLY"):
    args += ["--ply", os.environ["LODRIN_PLY"]]
if os.environ.get("LODRIN_NO_BEAROFF"):
    args += ["--no-bearoff"]
record = open(os.environ["LODRIN_RECORD"], "w") if os.environ.get("LODRIN_RECORD") else None
expert = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
gnubg.command("new game")
context = gnubg.evalcontext(0, int(os.environ.get("GNUBG_PLIES", "0")), 0, 0, 0.0)
cube = gnubg.cubeinfo()


def expert_move(board, d1, d2):
    # The board as the engine reads it: the side on roll is the computer.
    expert.stdin.write("%s %d%d\n" % (gnubg.positionid(board), d1, d2))
    expert.stdin.flush()
    answer = expert.stdout.readline().split()
    if answer[0] == "NONE":
        return board
    if record:
        record.write("%s %d%d %s\n" % (gnubg.positionid(board), d1, d2, answer[-1]))
    after = gnubg.positionfromid(answer[-1])
    return (list(after[0]), list(after[1]))


def gnubg_move(board, d1, d2):
    gnubg.command("set dice %d %d" % (d1, d2))
    move = gnubg.findbestmove(board, cube, context)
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


def play(game_seed, expert_first):
    rng = random.Random(game_seed)
    start = gnubg.positionfromid("4HPwATDgc/ABMA")
    board = (list(start[0]), list(start[1]))
    while True:
        d1, d2 = rng.randint(1, 6), rng.randint(1, 6)
        if d1 != d2:
            break
    expert_on_roll = expert_first
    for _ in range(2000):
        if expert_on_roll:
            board = expert_move(board, d1, d2)
        else:
            board = gnubg_move(board, d1, d2)
        opp, me = board
        if sum(me) == 0:
            points = 1
            if sum(opp) == 15:
                points = 2
                if opp[24] > 0 or sum(opp[18:24]) > 0:
                    points = 3
            return points if expert_on_roll else -points
        board = (me, opp)
        expert_on_roll = not expert_on_roll
        d1, d2 = rng.randint(1, 6), rng.randint(1, 6)
    return 0


pairs = []
total = 0
for p in range((games + 1) // 2):
    a = play(seed * 1000003 + p, True)
    b = play(seed * 1000003 + p, False)
    pairs.append((a + b) / 2.0)
    total += a + b
n = len(pairs)
mean = sum(pairs) / n
var = sum((x - mean) ** 2 for x in pairs) / (n - 1) if n > 1 else 0.0
if record:
    record.close()
print("games %d\npoints per game %+.4f\nstandard error %.4f" % (2 * n, mean, math.sqrt(var / n)))
