#!/usr/bin/env bash
# tessarine FILE.kpz opens the file in the window, and a second start with a
# file hands it to the running window. What the window plays is seen in the
# game it keeps after every command ($XDG_DATA_HOME/tessarine/resume.kpz).
# Usage: open_file_test.sh TESSARINE TESSARINE-CLI
set -u
program_source=$1
cli=$2
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
    echo "FAIL $1"
    failures=$((failures + 1))
}

# A copy of the program in a folder of its own, so that its config.ini
# (English chosen, no question asked) is the one written here.
mkdir -p "$work/program" "$work/runtime" "$work/data"
chmod 700 "$work/runtime"
cp "$program_source" "$work/program/tessarine"
printf '0 0 0 1 1 0 0 0 \n' | iconv -f ASCII -t UTF-16LE >"$work/program/config.ini"
export XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen
resume="$work/data/tessarine/resume.kpz"
"$cli" new --size 7 --seed 3 -o "$work/day 1.kpz" >/dev/null || fail "tessarine-cli new"
"$cli" new --size 6 --seed 4 -o "$work/day 2.kpz" >/dev/null || fail "tessarine-cli new"

# Waits up to five seconds for the window to play the puzzle of the file.
playing() {
    local expected
    expected=$("$cli" show "$1")
    for _ in $(seq 50); do
        if [ -e "$resume" ] && [ "$("$cli" show "$resume" 2>/dev/null)" = "$expected" ]; then
            return 0
        fi
        sleep 0.1
    done
    return 1
}

"$work/program/tessarine" "$work/day 1.kpz" >"$work/first.log" 2>&1 &
pids+=($!)
playing "$work/day 1.kpz" || fail "tessarine FILE opens the file: $(cat "$work/first.log")"

(cd "$work" && timeout 15 "$work/program/tessarine" "day 2.kpz") ||
    fail "a second start with a file ends at once"
playing "$work/day 2.kpz" || fail "a second start hands its file to the running window"
kill -0 "${pids[0]}" 2>/dev/null || fail "the running window still runs"

exit $((failures > 0))
