# Cubeless money games of the Expert level against GNU Backgammon's 0-ply
# play, run inside GNU Backgammon's Python:
#
#   LODRIN_ENGINE=build/release/bin/lodrin-engine GAMES=1000 SEED=1 \
#       gnubg -t -q -p tools/gnubg_match.py
#
# With MATCH=N, whole N-point matches with the cube and the Crawford rule
# instead (GAMES then counts matches): each side doubles, takes and moves
# at the score by its own rules, the Expert through lodrin-engine's cube
# and best --match, GNU Backgammon by its cubeful match evaluation; the
# games are played out (no resignation). Matches go in pairs from the same
# dice with the sides swapped; the report is the Expert's share of the
# matches with the standard error over the pairs.
#
# With CUBE=1, cubeful money games instead: the same pairs of games, each
# side doubling and taking by its own rules before its roll after the
# opening (the Expert through lodrin-engine's cube, GNU Backgammon by its
# cubeful evaluation, without the Jacoby rule or beavers, its moves
# cubeful too), the games played out; the points per game are the
# Expert's at the cube's value. LODRIN_CUBE_RECORD names a file that
# receives each cube decision the Expert made, one line each: "double" or
# "take", the GNUbg ID before the roll and its answer, for
# tools/gnubg_cube_judge.py.
#
# Optional: LODRIN_WEIGHTS (a weights file), LODRIN_PLY (1 or 2 for the
# look-ahead), LODRIN_NO_BEAROFF=1 (the races by the network alone),
# GNUBG_PLIES (GNU Backgammon's depth, 0 by default), LODRIN_RECORD (a file
# that receives each position the Expert faced, its dice and the position
# after its move, one line each, for tools/gnubg_judge.py), LODRIN_PAIRS (a
# file that receives each pair's points, one line each, so that two engines
# on the same SEED can be compared pair by pair). Games go
# in pairs with the same dice, each side beginning once; the points per game
# are the Expert's, with the standard error over the pairs.
import base64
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
pairs_file = open(os.environ["LODRIN_PAIRS"], "w") if os.environ.get("LODRIN_PAIRS") else None
match_length = int(os.environ.get("MATCH", "0"))
money_cube = not match_length and os.environ.get("CUBE", "0") == "1"
cube_record = (open(os.environ["LODRIN_CUBE_RECORD"], "w")
               if os.environ.get("LODRIN_CUBE_RECORD") else None)
if match_length:
    args[2:2] = ["--match", str(match_length)]
expert = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
gnubg.command("new game")
context = gnubg.evalcontext(0, int(os.environ.get("GNUBG_PLIES", "0")), 0, 0, 0.0)
cube = gnubg.cubeinfo()


def expert_move(board, d1, d2, question=None):
    # The board as the engine reads it: the side on roll is the computer.
    expert.stdin.write((question or "%s %d%d" % (gnubg.positionid(board), d1, d2)) + "\n")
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


def match_id(cube, owner, crawford, dice, length, score):
    # The Match ID with player 0 on roll and to act: cube log, owner (0 or 1,
    # 3 centred), on roll, Crawford, game state 1, turn, no double or
    # resignation, the dice, the length and both scores, least significant
    # bit first.
    fields = [(cube.bit_length() - 1, 4), (owner, 2), (0, 1), (crawford, 1), (1, 3), (0, 1),
              (0, 1), (0, 2), (dice[0], 3), (dice[1], 3), (length, 15), (score[0], 15),
              (score[1], 15)]
    bits, at = 0, 0
    for value, width in fields:
        bits |= value << at
        at += width
    return base64.b64encode(bits.to_bytes(9, "little")).decode()


def gnubg_id(board, cube, owner, crawford, dice, score):
    # `owner` 0 the side on roll, 1 the other, None centred; `score` the
    # side on roll's first.
    return "%s:%s" % (gnubg.positionid(board),
                      match_id(cube, 3 if owner is None else owner, crawford, dice, match_length,
                               score))


cube_engine = None


def expert_cube(question):
    global cube_engine
    if cube_engine is None:
        cube_args = [engine, "cube", "--level", "expert"] + [
            a for a in args[args.index("expert") + 1:] if a != "--match" and
            a != str(match_length)]
        cube_engine = subprocess.Popen(cube_args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                       text=True)
    cube_engine.stdin.write(question + "\n")
    cube_engine.stdin.flush()
    return cube_engine.stdout.readline().split()


def cube_info(cube, owner, crawford, score):
    # Player 0 on roll; money play without the Jacoby rule, as the game's.
    ci = gnubg.cubeinfo(cube, -1 if owner is None else owner, 0, match_length, tuple(score),
                        crawford)
    if not match_length:
        ci["jacoby"] = 0
        ci["beavers"] = 0
    return ci


def expert_cube_decision(kind, question):
    answer = expert_cube(question)
    if cube_record:
        cube_record.write("%s %s %s\n" % (kind, question, " ".join(answer[:2])))
    return answer


def gnubg_cube(board, cube, owner, crawford, score):
    # GNU Backgammon's own cubeful verdict for the side on roll (player 0).
    ci = cube_info(cube, owner, crawford, score)
    text = gnubg.cfevaluate(board, ci, cube_context)[5]
    return text.startswith("Double") or text.startswith("Redouble"), "take" in text


cube_context = gnubg.evalcontext(1, int(os.environ.get("GNUBG_PLIES", "0")), 0, 0, 0.0)


def gnubg_match_move(board, d1, d2, cube, owner, crawford, score):
    gnubg.command("set dice %d %d" % (d1, d2))
    ci = cube_info(cube, owner, crawford, score)
    move = gnubg.findbestmove(board, ci, cube_context)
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


cube_counts = {"doubled": 0, "dropped": 0}  # games with a double, ended by a drop


def play_match_game(rng, expert_first, score, crawford):
    # One game; returns the points won by the Expert (negative: lost).
    start = gnubg.positionfromid("4HPwATDgc/ABMA")
    board = (list(start[0]), list(start[1]))
    while True:
        d1, d2 = rng.randint(1, 6), rng.randint(1, 6)
        if d1 != d2:
            break
    expert_on_roll = expert_first
    cube, owner = 1, None  # owner: True the Expert, False GNU Backgammon
    first = True
    for _ in range(2000):
        mine = score[0] if expert_on_roll else score[1]
        theirs = score[1] if expert_on_roll else score[0]
        side_owner = None if owner is None else (0 if owner == expert_on_roll else 1)
        if not first and not crawford and side_owner != 1 and cube < 64:
            before = (mine, theirs)
            question = gnubg_id(board, cube, side_owner, 0, (0, 0), before)
            if expert_on_roll:
                verdict = expert_cube_decision("double", question)
                doubles = verdict[0] == "double"
                takes = doubles and gnubg_cube(board, cube, side_owner, 0, before)[1]
            else:
                doubles = gnubg_cube(board, cube, side_owner, 0, before)[0]
                takes = doubles and expert_cube_decision("take", question)[1] == "take"
            if doubles and cube == 1:
                cube_counts["doubled"] += 1
            if doubles and not takes:
                cube_counts["dropped"] += 1
                return cube if expert_on_roll else -cube
            if doubles:
                cube *= 2
                owner = not expert_on_roll
                side_owner = 1
        first = False
        if expert_on_roll and not match_length:
            board = expert_move(board, d1, d2)
        elif expert_on_roll:
            board = expert_move(board, d1, d2, gnubg_id(board, cube, side_owner,
                                                        1 if crawford else 0, (d1, d2),
                                                        (mine, theirs)))
        else:
            board = gnubg_match_move(board, d1, d2, cube, side_owner, 1 if crawford else 0,
                                     (mine, theirs))
        opp, me = board
        if sum(me) == 0:
            points = 1
            if sum(opp) == 15:
                points = 2
                if opp[24] > 0 or sum(opp[18:24]) > 0:
                    points = 3
            return points * cube if expert_on_roll else -points * cube
        board = (me, opp)
        expert_on_roll = not expert_on_roll
        d1, d2 = rng.randint(1, 6), rng.randint(1, 6)
    return 0


def play_match(match_seed, swapped):
    # The Expert's score first; True when the Expert won the match.
    rng = random.Random(match_seed)
    score = [0, 0]
    crawford_played = False
    games_played = 0
    while max(score) < match_length:
        crawford = not crawford_played and match_length - 1 in score
        if crawford:
            crawford_played = True
        expert_first = (rng.random() < 0.5) != swapped
        points = play_match_game(rng, expert_first, score, crawford)
        if points == 0:
            break
        score[0 if points > 0 else 1] += abs(points)
        games_played += 1
    return score[0] >= match_length, games_played


if match_length:
    pairs = []
    won = 0
    played = 0
    for p in range((games + 1) // 2):
        a, ga = play_match(seed * 1000003 + p, False)
        b, gb = play_match(seed * 1000003 + p, True)
        pairs.append((a + b) / 2.0)
        won += a + b
        played += ga + gb
    n = len(pairs)
    mean = sum(pairs) / n
    var = sum((x - mean) ** 2 for x in pairs) / (n - 1) if n > 1 else 0.0
    print("matches %d to %d points\nwon by the Expert %d\nshare %.4f\nstandard error %.4f\n"
          "games %d" % (2 * n, match_length, won, mean, math.sqrt(var / n), played))
    raise SystemExit(0)



def play_money_cube(game_seed, expert_first):
    # One cubeful money game from the seed's dice, as play() draws them.
    rng = random.Random(game_seed)
    return play_match_game(rng, expert_first, [0, 0], False)


pairs = []
total = 0
for p in range((games + 1) // 2):
    if money_cube:
        a = play_money_cube(seed * 1000003 + p, True)
        b = play_money_cube(seed * 1000003 + p, False)
    else:
        a = play(seed * 1000003 + p, True)
        b = play(seed * 1000003 + p, False)
    if pairs_file:
        pairs_file.write("%d %d\n" % (a, b))
    pairs.append((a + b) / 2.0)
    total += a + b
n = len(pairs)
mean = sum(pairs) / n
var = sum((x - mean) ** 2 for x in pairs) / (n - 1) if n > 1 else 0.0
if record:
    record.close()
if cube_record:
    cube_record.close()
if pairs_file:
    pairs_file.close()
print("games %d\npoints per game %+.4f\nstandard error %.4f" % (2 * n, mean, math.sqrt(var / n)))
if money_cube:
    print("with the cube\ngames with a double %d\ndoubles dropped %d" % (cube_counts["doubled"], cube_counts["dropped"]))
