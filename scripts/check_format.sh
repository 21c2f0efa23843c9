#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails, naming each file, when a C++ source of the repository is not laid out
# as .clang-format says. clang-format-14 is Debian 12's; scripts/setup.sh
# installs it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
format=${CLANG_FORMAT:-clang-format-14}
bad=0
while IFS= read -r -d '' file; do
    if ! "$format" --dry-run --Werror "$file" >/dev/null 2>&1; then
        echo "not formatted: $file (run: $format -i $file)"
        bad=1
    fi
done < <(git ls-files -z -- '*.cpp' '*.h')
exit $bad
