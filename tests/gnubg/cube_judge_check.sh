#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cubeful money games against GNU Backgammon and the judge of the cube
# decisions they recorded, end to end on a few games: the judge's copy of
# the Expert's cube rule must give the engine's own answer on every
# decision, so that its variants of the rule are variants of this one.
# Skipped (77) where GNU Backgammon is not installed.
#   tests/gnubg/cube_judge_check.sh ENGINE SOURCE_FOLDER
set -euo pipefail
engine=$1 source=$2
gnubg=$(command -v gnubg || true)
[ -z "$gnubg" ] && [ -x /usr/games/gnubg ] && gnubg=/usr/games/gnubg
if [ -z "$gnubg" ]; then
    echo "cube judge check: skipped, GNU Backgammon is not installed"
    exit 77
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
CUBE=1 LODRIN_ENGINE=$engine GAMES=6 SEED=3 LODRIN_CUBE_RECORD=$scratch/cube.txt \
    "$gnubg" -t -q -p "$source/tools/gnubg_match.py" >match.txt 2>&1
grep -q "^games 6$" match.txt || { cat match.txt; echo "cube judge check: the games did not end"; exit 1; }
grep -q "^games with a double " match.txt || { cat match.txt; exit 1; }
decisions=$(wc -l <cube.txt)
[ "$decisions" -gt 10 ] || { echo "cube judge check: only $decisions decisions recorded"; exit 1; }
grep -q "^double " cube.txt || { echo "cube judge check: no double decision recorded"; exit 1; }
# Plain python3 starts the judge inside gnubg; 0-ply keeps the check short.
LODRIN_ENGINE=$engine JUDGE_INPUT=$scratch/cube.txt JUDGE_PLIES=0 JUDGE_RULES=1 \
    python3 "$source/tools/gnubg_cube_judge.py" >judge.txt 2>&1
grep -q "^GNU Backgammon 0-ply, cubeful" judge.txt || { cat judge.txt; exit 1; }
differing=$(sed -n "s/^the rule's answers differing from the engine's: //p" judge.txt)
[ "$differing" = 0 ] || { cat judge.txt; echo "cube judge check: the rule's copy differs"; exit 1; }
judged=$(awk '$1 == "double" && $2 == "and" { print $5 }' judge.txt)
[ "$judged" -gt 0 ] || { cat judge.txt; echo "cube judge check: nothing judged"; exit 1; }
echo "cube judge check: $decisions decisions judged, the rule's copy agreeing"
