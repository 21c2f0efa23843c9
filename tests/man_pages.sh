#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The manual pages say what the programs' --help says: each option of
# "lodrin --help" with its words is an item of lodrin.6's OPTIONS, and each
# usage line of "lodrin-engine --help" a line of lodrin-engine.6's SYNOPSIS,
# in the same order, and no more.
#   tests/man_pages.sh LODRIN LODRIN_ENGINE MAN_FOLDER
set -euo pipefail
lodrin=$1 engine=$2 man=$3
status=0

# Roff to plain words: no font changes, "\-" as "-", one space between words.
plain() { sed -e 's/\\f[BIRP]//g' -e 's/\\-/-/g' | tr -s ' \t' ' ' | sed -e 's/^ //' -e 's/ $//'; }

# "lodrin --help": an option starts at two spaces, its words continue on
# lines indented further; one line per option.
help_options() {
    awk '/^  --/ { if (item) print item; sub(/^ +/, ""); item = $0; next }
         /^   +/ { sub(/^ +/, ""); item = item " " $0; next }
         END { if (item) print item }' | tr -s ' ' ' '
}
# lodrin.6: each .TP item of OPTIONS, its tag and its words on one line.
man_options() {
    awk '/^\.SH/ { inside = ($2 == "OPTIONS"); if (item) print item; item = ""; next }
         !inside { next }
         /^\.TP/ { if (item) print item; item = ""; next }
         { item = item (item ? " " : "") $0 }
         END { if (item) print item }' "$1" | plain
}
diff_or_fail() {
    if ! diff -u --label "$1" <(printf '%s\n' "$2") --label "$3" <(printf '%s\n' "$4"); then
        echo "man pages: $3 does not follow $1" >&2
        status=1
    fi
}

help=$(QT_QPA_PLATFORM=offscreen "$lodrin" --help | help_options)
# The option tag and its words are separated by a run of spaces in --help.
diff_or_fail "lodrin --help" "$help" "lodrin.6 OPTIONS" "$(man_options "$man/lodrin.6")"

usage=$("$engine" --help | sed -n 's/^  lodrin-engine/lodrin-engine/p' | plain)
synopsis=$(awk '/^\.SH/ { inside = ($2 == "SYNOPSIS"); next }
                inside && /^\.(nf|fi)/ { next }
                inside { print }' "$man/lodrin-engine.6" | plain)
diff_or_fail "lodrin-engine --help" "$usage" "lodrin-engine.6 SYNOPSIS" "$synopsis"

# Both pages are well-formed for man.
for page in "$man/lodrin.6" "$man/lodrin-engine.6"; do
    if command -v man >/dev/null; then
        warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
        [ -z "$warnings" ] || { echo "man pages: $page: $warnings" >&2; status=1; }
    fi
done
exit $status
