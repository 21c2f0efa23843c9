#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Matches with GNU Backgammon: the GNUbg IDs the engine writes for positions
# in a match are read back by GNU Backgammon with the same length, score,
# Crawford flag, cube and side on roll; whole self-played matches of 1, 5
# and 11 points exported as .mat files are imported with every game's score,
# the Crawford game and the final score; and two 3-point matches against it
# through tools/gnubg_match.py end with a winner. Skipped (77) where GNU
# Backgammon is not installed.
#   tests/gnubg/match_check.sh ENGINE SOURCE_FOLDER
set -euo pipefail
engine=$1 source=$2
gnubg=$(command -v gnubg || true)
[ -z "$gnubg" ] && [ -x /usr/games/gnubg ] && gnubg=/usr/games/gnubg
if [ -z "$gnubg" ]; then
    echo "match check: skipped, GNU Backgammon is not installed"
    exit 77
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
start=4HPwATDgc/ABMA
# length, computer's score, human's, Crawford, cube, owner, side on roll:
# what GNU Backgammon must read (player 0 the computer).
cases=(
    "5 0 0 - 1 centre human"
    "5 2 3 - 2 computer human"
    "5 4 2 crawford 1 centre computer"
    "5 1 4 crawford 1 centre human"
    "5 4 3 - 4 human computer"
    "1 0 0 - 1 centre human"
    "11 10 7 - 2 human human"
    "25 13 24 crawford 1 centre computer"
)
: >expected.txt
: >ids.txt
for c in "${cases[@]}"; do
    read -r length computer human crawford cube owner side <<<"$c"
    flag=()
    [ "$crawford" = crawford ] && flag=(--crawford)
    "$engine" gnubgid --match "$length" --score "$computer-$human" "${flag[@]}" \
        "$start" - "$cube" "$owner" "$side" >>ids.txt
    owner_id=-1
    [ "$owner" = computer ] && owner_id=0
    [ "$owner" = human ] && owner_id=1
    side_id=1
    [ "$side" = computer ] && side_id=0
    echo "$length $computer $human $([ "$crawford" = crawford ] && echo 1 || echo 0) $cube $owner_id $side_id" \
        >>expected.txt
done
cat >read.py <<'PY'
import gnubg
out = open("read.txt", "w")
for line in open("ids.txt"):
    gnubg.command("set gnubgid " + line.strip())
    c = gnubg.cubeinfo()
    out.write("%d %d %d %d %d %d %d\n" % (c["matchto"], c["score"][0], c["score"][1],
                                          c["crawford"], c["cube"], c["cubeowner"], c["move"]))
out.close()
PY
"$gnubg" -t -q -p read.py >gnubg.log 2>&1 || { cat gnubg.log; exit 1; }
if ! diff expected.txt read.txt; then
    echo "match check: GNU Backgammon read the IDs otherwise"
    exit 1
fi
for length in 1 5 11; do
    "$engine" selfplay --match "$length" --games 10 --seed "$length" --level standard \
        --mat-folder "mats-$length" >/dev/null
    MATS=$scratch/mats-$length "$gnubg" -t -q -p "$source/tools/gnubg_import_check.py" \
        >import-$length.txt 2>&1 || { cat "import-$length.txt"; exit 1; }
    if ! grep -q "^matches read 10$" "import-$length.txt" ||
        ! grep -q "^read otherwise 0$" "import-$length.txt"; then
        grep -A20 "^matches read" "import-$length.txt"
        echo "match check: GNU Backgammon read the $length-point matches otherwise"
        exit 1
    fi
done
LODRIN_ENGINE=$engine MATCH=3 GAMES=2 SEED=3 "$gnubg" -t -q -p "$source/tools/gnubg_match.py" \
    >match.txt 2>&1
grep -q "^matches 2 to 3 points$" match.txt || { cat match.txt; echo "match check: no matches"; exit 1; }
echo "match check: ${#cases[@]} IDs and 30 matches read back, $(grep "^won by" match.txt)"
