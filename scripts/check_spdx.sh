#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails, naming each file, when a source file of the repository does not
# name its licence with an SPDX tag in its first three lines
# (scripts/add_spdx.sh adds the tag where it is missing).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
. "$root/scripts/spdx_files.sh"
bad=0
while IFS= read -r -d '' file; do
    if ! head -n 3 "$file" | grep -qF "$spdx_tag"; then
        echo "no licence tag: $file (run: scripts/add_spdx.sh)"
        bad=1
    fi
done < <(spdx_files)
exit $bad
