# GNU Backgammon reads back the .mat files of whole matches the engine
# wrote (lodrin-engine selfplay --match N --games M --mat-folder DIR): each
# match-K.mat with the length, every game's score before it, its own
# Crawford game and the final score that match-K.txt gives. Run inside GNU
# Backgammon's Python:
#
#   MATS=DIR gnubg -t -q -p tools/gnubg_import_check.py
#
# It prints the matches read and those read otherwise, each with its first
# difference.
import glob
import os

import gnubg

folder = os.environ["MATS"]
checked = 0
wrong = []
for mat in sorted(glob.glob(os.path.join(folder, "match-*.mat"))):
    lines = open(mat[:-4] + ".txt").read().split("\n")
    expected = [l.split() for l in lines if l and not l.startswith("final")]
    final = [int(x) for x in lines[len(expected)].split()[1:]]
    length = int(open(mat).read().split(" point match")[0].split()[-1])
    gnubg.command("import mat " + mat)
    m = gnubg.match(0, 0, 0, 0)
    checked += 1
    why = None
    games = m["games"] if m else []
    if not m or m["match-info"]["match-length"] != length:
        why = "length"
    elif len(games) != len(expected):
        why = "%d games read, %d written" % (len(games), len(expected))
    else:
        for i, (g, e) in enumerate(zip(games, expected)):
            info = g["info"]
            if (info["score-X"], info["score-O"]) != (int(e[0]), int(e[1])):
                why = "game %d score %d-%d" % (i + 1, info["score-X"], info["score-O"])
                break
            if bool(info.get("crawford")) != (e[2] == "crawford"):
                why = "game %d Crawford flag" % (i + 1)
                break
        if why is None:
            last = games[-1]["info"]
            score = [last["score-X"], last["score-O"]]
            score[0 if last["winner"] == "X" else 1] += last["points-won"]
            if score != final:
                why = "final score %d-%d" % tuple(score)
    if why:
        wrong.append("%s: %s" % (os.path.basename(mat), why))
print("matches read %d\nread otherwise %d" % (checked, len(wrong)))
for w in wrong[:20]:
    print(w)
