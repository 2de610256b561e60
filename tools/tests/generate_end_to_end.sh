#!/usr/bin/env bash
# Runs the built tessarine-cli: a generated board text, piped into solve, has
# exactly one solution; one seed gives one puzzle; standard output carries only
# the puzzle while the generator's diagnostics go to standard error.
set -u
cli=$1
failures=0

fail() {
    echo "FAIL $1"
    failures=$((failures + 1))
}

# No time budget: a busy machine must not change the puzzle of a seed.
first=$("$cli" generate --size 9 --level 3 --seed 1 --budget 0 --format board 2>/dev/null)
[ $? -eq 0 ] || fail "generate exits with 0"
solved=$(printf '%s\n' "$first" | "$cli" solve)
[ $? -eq 0 ] && [ "${solved%%$'\n'*}" = "count: 1" ] || fail "piped into solve: $solved"

second=$("$cli" generate --size 9 --level 3 --seed 1 --budget 0 --format board 2>/dev/null)
[ "$first" = "$second" ] || fail "the same seed twice gives the same puzzle"
[ "${first%%$'\n'*}" = "9 9" ] || fail "standard output starts with the dimensions line"

# Counted in bytes: the diagnostics of a layout made at once are two empty lines.
diagnostics=$("$cli" generate --size 6 --seed 1 2>&1 >/dev/null | wc -c)
[ "$diagnostics" -gt 0 ] || fail "diagnostics on standard error"
quiet=$("$cli" generate --size 6 --seed 1 --quiet 2>&1 >/dev/null | wc -c)
[ "$quiet" -eq 0 ] || fail "--quiet leaves standard error empty"

"$cli" generate --size 1 >/dev/null 2>&1
[ $? -eq 64 ] || fail "bad usage exits with 64"

exit $((failures > 0))
