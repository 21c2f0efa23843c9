#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Adds the licence tag as the first line of every source file that lacks
# it, in that file's own comment form: after the "#!" line of a script,
# "//" in C++, "#" in CMake and shell, '.\"' in a manual page. Files that
# have it are left as they are, so it can be run again at any time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
. "$root/scripts/spdx_files.sh"
added=0
while IFS= read -r -d '' file; do
    head -n 3 "$file" | grep -qF "$spdx_tag" && continue
    case "$file" in
        *.cpp | *.h) line="// $spdx_tag" ;;
        *.6) line=".\\\" $spdx_tag" ;;
        *) line="# $spdx_tag" ;;
    esac
    tmp=$(mktemp)
    if head -n 1 "$file" | grep -q '^#!'; then
        { head -n 1 "$file"; printf '%s\n' "$line"; tail -n +2 "$file"; } >"$tmp"
    else
        { printf '%s\n' "$line"; cat "$file"; } >"$tmp"
    fi
    # Keep the file's mode (scripts stay executable).
    cat "$tmp" >"$file"
    rm -f "$tmp"
    added=$((added + 1))
done < <(spdx_files)
echo "licence tag added to $added files"
