#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The match against GNU Backgammon and its judge, end to end on two games:
# the match records every decision of the Expert, and the judge gives each
# a verdict. Skipped (77) where GNU Backgammon is not installed.
#   tests/gnubg/judge_check.sh ENGINE SOURCE_FOLDER
set -euo pipefail
engine=$1 source=$2
gnubg=$(command -v gnubg || true)
[ -z "$gnubg" ] && [ -x /usr/games/gnubg ] && gnubg=/usr/games/gnubg
if [ -z "$gnubg" ]; then
    echo "judge check: skipped, GNU Backgammon is not installed"
    exit 77
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
LODRIN_ENGINE=$engine GAMES=2 SEED=3 LODRIN_RECORD=$scratch/decisions.txt \
    "$gnubg" -t -q -p "$source/tools/gnubg_match.py" >match.txt 2>&1
grep -q "^games 2$" match.txt || { cat match.txt; echo "judge check: the match did not end"; exit 1; }
decisions=$(wc -l <decisions.txt)
[ "$decisions" -gt 10 ] || { echo "judge check: only $decisions decisions recorded"; exit 1; }
# Plain python3 starts the judge inside gnubg; 1-ply keeps the check short.
LODRIN_ENGINE=$engine JUDGE_INPUT=$scratch/decisions.txt JUDGE_PLIES=1 JUDGE_GAMES=2 \
    python3 "$source/tools/gnubg_judge.py" >judge.txt 2>&1
grep -q "^GNU Backgammon 1-ply" judge.txt || { cat judge.txt; exit 1; }
judged=$(awk '$1 == "all" { print $3 }' judge.txt)
[ "$judged" -gt 0 ] || { cat judge.txt; echo "judge check: nothing judged"; exit 1; }
echo "judge check: $judged of $decisions decisions judged"
