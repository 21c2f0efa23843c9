#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Keeps the core's folders one stack: each folder may include only the
# folders below it, and may name by a forward declaration only the types of
# those folders. Prints every include or declaration that breaks the table
# as FILE:LINE and fails when there is one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

declare -A allowed=(
    [platform]=""
    [game]="platform"
    [ui]="game platform"
    [ai]="game platform"
    [display]="ui game platform"
    [store]="game platform"
    [flow]="ui ai display store game platform"
    [tools]="ai store game platform"
    [qt]="flow ui ai display store game platform"
)

status=0
while IFS=: read -r file line text; do
    from=${file#src/}; from=${from%%/*}
    target=$(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^/"]*\)\/.*/\1/p' <<<"$text")
    [ -n "$target" ] || continue
    [ "$target" = "$from" ] && continue
    [ -n "${allowed[$target]+set}" ] || continue   # not one of our folders
    if [[ " ${allowed[$from]:-} " != *" $target "* ]]; then
        echo "$file:$line: $from/ may not include $target/: $text"
        status=1
    fi
done < <(grep -rn --include='*.h' --include='*.cpp' -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' src)

# Where each class or struct is defined: the folder of its definition.
declare -A home=()
while IFS=: read -r file _ text; do
    folder=${file#src/}; folder=${folder%%/*}
    name=$(sed -n 's/^[[:space:]]*\(class\|struct\)[[:space:]]\+\([A-Za-z_][A-Za-z0-9_]*\)\([[:space:]]\+final\)\?[[:space:]]*\([:{].*\)\?$/\2/p' <<<"$text")
    [ -n "$name" ] && home[$name]=$folder
done < <(grep -rn --include='*.h' --include='*.cpp' -E '^[[:space:]]*(class|struct)[[:space:]]+[A-Za-z_][A-Za-z0-9_]*([[:space:]]+final)?[[:space:]]*([:{].*)?$' src)

# A forward declaration of a type that lives in a folder above is a use of
# that folder as much as an include would be.
while IFS=: read -r file line text; do
    from=${file#src/}; from=${from%%/*}
    name=$(sed -n 's/^[[:space:]]*\(class\|struct\)[[:space:]]\+\([A-Za-z_][A-Za-z0-9_]*\)[[:space:]]*;.*/\2/p' <<<"$text")
    [ -n "$name" ] || continue
    target=${home[$name]:-}
    [ -n "$target" ] || continue
    [ "$target" = "$from" ] && continue
    [ -n "${allowed[$from]+set}" ] || continue
    if [[ " ${allowed[$from]} " != *" $target "* ]]; then
        echo "$file:$line: $from/ may not declare $target/'s $name: $text"
        status=1
    fi
done < <(grep -rn --include='*.h' --include='*.cpp' -E '^[[:space:]]*(class|struct)[[:space:]]+[A-Za-z_][A-Za-z0-9_]*[[:space:]]*;' src)

# The tests of the folders under the flow build without it: the store's take
# a StoreRig (tests/support/StoreRig.h), the game's nothing, the window
# models' and the board display's a WindowRig (tests/support/WindowRig.h);
# none the whole TestRig.
for area in game ai ui display store tools; do
    while IFS=: read -r file line text; do
        echo "$file:$line: the $area tests may not include the flow: $text"
        status=1
    done < <(grep -rn --include='*.h' --include='*.cpp' -E \
        '^[[:space:]]*#[[:space:]]*include[[:space:]]*"(flow/|support/TestRig\.h)' "tests/$area" || true)
done

if [ "$status" -ne 0 ]; then
    echo "Allowed: platform -> none; game -> platform; ui, ai -> game, platform;" \
         "display -> ui, game, platform; store -> game, platform;" \
         "flow -> every core folder;" \
         "tools -> ai, store, game, platform; qt -> all but tools." >&2
fi
exit "$status"
