#!/usr/bin/env bash
# Runs the built tessarine-cli: its output and exit status for a board from a
# file, from standard input, and for bad usage.
set -u
cli=$1
data=$2
failures=0

expect() { # name expected-status expected-output actual-status actual-output
    if [ "$4" -ne "$2" ] || [ "$5" != "$3" ]; then
        echo "FAIL $1: status $4 (expected $2), output:"
        echo "$5"
        failures=$((failures + 1))
    fi
}

out=$("$cli" solve "$data/wikipedia.board")
status=$?
expect "published puzzle from a file" 0 "count: 1
$(cat "$data/wikipedia.solution")" $status "$out"

out=$(printf '3 3\n0 1 2 3 6 \n1 3 2 0 0\n2 3 2 0 0\n3 0 0 3 2\n6 0 0 3 2\n' | "$cli" solve)
status=$?
expect "two solutions from standard input" 2 "count: 2
# # #
# 1 2
# 2 1" $status "$out"

out=$(printf '3\n' | "$cli" solve 2>&1)
status=$?
expect "malformed text" 3 "invalid dimensions line" $status "$out"

"$cli" solve a b >/dev/null 2>&1
status=$?
expect "bad usage" 64 "" $status ""

exit $((failures > 0))
