#!/usr/bin/env bash
# Keeps the core's folders one stack: each folder may include only the
# folders below it. Prints every include that breaks the table as
# FILE:LINE and fails when there is one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

declare -A allowed=(
    [platform]=""
    [game]="platform"
    [ui]="game platform"
    [ai]="game platform"
    [display]="ui game platform"
    [store]="ui game platform"
    [flow]="ui ai display store game platform"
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

if [ "$status" -ne 0 ]; then
    echo "Allowed: platform -> none; game -> platform; ui, ai -> game, platform;" \
         "display, store -> ui, game, platform; flow -> every core folder; qt -> all." >&2
fi
exit "$status"
