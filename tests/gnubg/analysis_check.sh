#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The analysis and the hint against GNU Backgammon's, end to end on a few
# games: a record of money games, a .mat match judged at its scores, and
# Hint's first moves. The figures are not checked here (a few games say
# little); that each comparison runs through and pairs what it should is.
# Skipped (77) where GNU Backgammon is not installed.
#   tests/gnubg/analysis_check.sh ENGINE SOURCE_FOLDER
set -euo pipefail
engine=$1 source=$2
gnubg=$(command -v gnubg || true)
[ -z "$gnubg" ] && [ -x /usr/games/gnubg ] && gnubg=/usr/games/gnubg
if [ -z "$gnubg" ]; then
    echo "analysis check: skipped, GNU Backgammon is not installed"
    exit 77
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
fail() { cat "$1"; echo "analysis check: $2"; exit 1; }
"$engine" selfplay --record games.rec --games 3 --seed 7 --cube --level expert \
    --against standard --ply 0 >/dev/null
# Plain python3 starts each script inside gnubg; 0-ply there keeps it short.
LODRIN_ENGINE=$engine ANALYSIS_RECORD=games.rec ANALYSIS_PLIES=0 ANALYSIS_PAIRS=pairs.txt \
    python3 "$source/tools/gnubg_analysis.py" >money.txt 2>&1
grep -q "^games 3, checker decisions paired [1-9]" money.txt || fail money.txt "money games"
grep -q "games left out" money.txt && fail money.txt "money games that did not pair"
# The same at Lodrin's 2-ply, from an analysis written beforehand.
"$engine" analyse games.rec --json --ply 2 >ours.json
LODRIN_ENGINE=$engine ANALYSIS_RECORD=games.rec ANALYSIS_PLIES=0 ANALYSIS_JSON=ours.json \
    python3 "$source/tools/gnubg_analysis.py" >money2.txt 2>&1
grep -q "^games 3, checker decisions paired [1-9]" money2.txt || fail money2.txt "the 2-ply analysis"
"$engine" selfplay --match 3 --games 1 --seed 3 --level expert --ply 0 --mat-folder . >/dev/null
LODRIN_ENGINE=$engine ANALYSIS_MAT=match-1.mat ANALYSIS_PLIES=0 \
    python3 "$source/tools/gnubg_analysis.py" >match.txt 2>&1
grep -q "checker decisions paired [1-9]" match.txt || fail match.txt "a match"
"$engine" analyse match-1.mat --json >match.json
grep -q '"summary":true.*"equities":"match"' match.json || fail match.json "match chances"
grep -q "games left out" match.txt && fail match.txt "match games that did not pair"
LODRIN_ENGINE=$engine HINT_RECORD=games.rec HINT_POSITIONS=12 \
    python3 "$source/tools/gnubg_hint.py" >hint.txt 2>&1
grep -q "^positions 12$" hint.txt || fail hint.txt "the hint"
echo "analysis check: $(grep -c . pairs.txt) money decisions paired; the match and the hint ran"
