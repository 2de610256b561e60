#!/usr/bin/env bash
# Checks the formatting, builds everything with warnings as errors and runs
# every test; then builds the layers beneath the window with AddressSanitizer
# and UndefinedBehaviorSanitizer and runs their tests again.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
jobs=$(nproc)

# Every C++ source follows .clang-format: the files git knows, or in a tree
# without git every source outside the build folders.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z '*.cpp' '*.h'
else
    find . -path './build*' -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print0
fi | xargs -0 clang-format --dry-run -Werror

# No #include goes against the layers' direction.
scripts/check_layers.sh

# The configurations are CMakePresets.json's "default" (build/) and "sanitize" (build-sanitize/).
cmake --preset default
cmake --build --preset default -j "$jobs"
ctest --preset default -j "$jobs"

cmake --preset sanitize
cmake --build --preset sanitize -j "$jobs"
ctest --preset sanitize -j "$jobs"

# The generator's worker threads, the game and the command line under
# ThreadSanitizer (CMakePresets.json's "tsan", build-tsan/).
cmake --preset tsan
cmake --build --preset tsan -j "$jobs"
ctest --preset tsan -j "$jobs"

# What is installed builds fully optimised too ("release", build-release/):
# the optimiser's warnings matter in the programs; the tests ran above.
cmake --preset release
cmake --build --preset release -j "$jobs" --target tessarine tessarine-cli tessarine-pages

# Every fuzz target builds with clang and runs its first inputs from its seed
# corpus ("fuzz", build-fuzz/; fuzz/README.md for longer runs).
cmake --preset fuzz
cmake --build --preset fuzz -j "$jobs"
fuzz/run_briefly.sh build-fuzz 2000

# clang-tidy (.clang-tidy) on every source of the program.
scripts/tidy.sh build
