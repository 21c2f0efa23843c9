#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The repository's source files that carry the licence tag, NUL-separated:
# C++, shell scripts, CMake files and the manual pages. Sourced by
# check_spdx.sh and add_spdx.sh.
spdx_tag='SPDX-License-Identifier: GPL-3.0-or-later'
spdx_files() {
    git ls-files -z -- '*.cpp' '*.h' '*.sh' 'CMakeLists.txt' '*/CMakeLists.txt' '*.cmake' \
        'docs/man/*.6'
}
