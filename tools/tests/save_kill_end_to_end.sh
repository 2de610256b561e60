#!/usr/bin/env bash
# Kills tessarine-cli new -o at random moments while it saves over a puzzle
# file. After every kill the file must be the old puzzle or the new one, whole,
# and at most one temporary file may be left beside it; the next save takes
# that one away. Usage: save_kill_end_to_end.sh TESSARINE_CLI
set -euo pipefail
cli="$1"
kills=200

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$cli" new --size 6 --seed 1 -o "$work/one.kpz" >/dev/null 2>&1
"$cli" new --size 6 --seed 2 -o "$work/two.kpz" >/dev/null 2>&1
cmp -s "$work/one.kpz" "$work/two.kpz" && { echo "two seeds gave one puzzle"; exit 1; }
target="$work/puzzle.kpz"
cp "$work/one.kpz" "$target"
cp "$work/one.kpz" "$work/timed.kpz"

# Every file in the folder besides the four puzzles.
leftovers() { echo $(($(find "$work" -mindepth 1 -maxdepth 1 | wc -l) - 4)); }

# How long a whole run takes here, in microseconds: kills fall anywhere in it.
start=$(date +%s%N)
"$cli" new --size 6 --seed 2 -o "$work/timed.kpz" >/dev/null 2>&1
span=$((($(date +%s%N) - start) / 1000 + 1000))

# A read that times out waits without starting a process for every pause.
exec {never}<> <(:)
caught=0
for ((i = 0; i < kills; i++)); do
    if cmp -s "$target" "$work/one.kpz"; then seed=2; else seed=1; fi
    "$cli" new --size 6 --seed "$seed" -o "$target" >/dev/null 2>&1 &
    pid=$!
    delay=$(((RANDOM * 32768 + RANDOM) % span))
    printf -v pause '%d.%06d' $((delay / 1000000)) $((delay % 1000000))
    read -r -t "$pause" -u "$never" || true
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true

    if ! cmp -s "$target" "$work/one.kpz" && ! cmp -s "$target" "$work/two.kpz"; then
        echo "kill $i after ${delay} us left a file that is neither puzzle"
        exit 1
    fi
    left=$(leftovers)
    if ((left > 1)); then
        echo "kill $i left $left temporary files"
        exit 1
    fi
    caught=$((caught + left))
done

"$cli" new --size 6 --seed 1 -o "$target" >/dev/null 2>&1
cmp -s "$target" "$work/one.kpz" || { echo "the last save did not write its puzzle"; exit 1; }
if (($(leftovers) != 0)); then
    echo "the last save left a temporary file"
    exit 1
fi
echo "$kills kills, $caught of them inside a save; every file whole"
