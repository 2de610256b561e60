#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a fixed number of inputs, from a
# fresh seed corpus and a fixed random seed, all targets at once: a check that
# each target builds, starts and finds nothing on its first inputs, not a
# search. Usage: fuzz/run_briefly.sh BUILD_DIR [RUNS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "$1" && pwd)"
runs="${2:-2000}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$root/fuzz/seed_corpora.sh" "$build" "$work/corpus" >/dev/null 2>&1

pids=()
targets=()
for target in "$build"/bin/*_fuzz; do
    name="$(basename "$target")"
    mkdir -p "$work/$name"
    # The game targets save files under TMPDIR; a finding is written to the
    # target's own folder.
    (cd "$work/$name" && TMPDIR="$work/$name" "$target" -runs="$runs" -seed=1 -timeout=10 \
        -max_len=40000 "$work/corpus/$name" >"$work/$name.log" 2>&1) &
    pids+=($!)
    targets+=("$name")
done

failed=0
for i in "${!pids[@]}"; do
    if wait "${pids[$i]}"; then
        echo "${targets[$i]}: $runs inputs, nothing found"
    else
        echo "${targets[$i]}: FAILED"
        tail -n 40 "$work/${targets[$i]}.log"
        failed=1
    fi
done
exit "$failed"
