#!/usr/bin/env bash
# Builds the program and starts it: the window program, tessarine-cli and the
# files they load at run time, in build/ configured as CMakePresets.json's
# "default", so that scripts/test.sh afterwards rebuilds nothing of it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target tessarine tessarine-cli

exec build/bin/tessarine "$@"
