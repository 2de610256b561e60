#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy) on every C++ source of the program, tests
# aside, with the compile commands of BUILD_DIR. Usage: scripts/tidy.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
build="$1"

find engine generator game page platform tools ui -name '*.cpp' -not -path '*/tests/*' -print0 |
    sort -z |
    xargs -0 -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet 2>/dev/null
