#!/usr/bin/env bash
# Runs the built tessarine-cli through the game: a new puzzle saved and shown,
# a published puzzle checked, saved and shown, a broken one refused.
set -u
cli=$1
data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL $1"
    failures=$((failures + 1))
}

# A new hard 9 x 9 puzzle: saved, and shown back as printed.
if "$cli" new --size 9 --difficulty hard --seed 6 -o "$work/p.kpz" >"$work/new.out"; then
    "$cli" show "$work/p.kpz" >"$work/show.out" || fail "show of a new puzzle"
    cmp -s "$work/new.out" "$work/show.out" || fail "new and show print the same grid"
    [ "$(wc -l <"$work/new.out")" -eq 9 ] || fail "nine rows"
    [ "$(stat -c %s "$work/p.kpz")" -gt 2440 ] || fail "a 9 x 9 file of 1,220 tokens"
    "$cli" show "$work/p.kpz" --solution | tail -n 9 | grep -q '^# # # # # # # # #$' ||
        fail "the solution's clue row"
else
    fail "new --size 9 --difficulty hard"
fi

# The same seed gives the same puzzle.
"$cli" new --size 6 --seed 42 -o "$work/a.kpz" >/dev/null &&
    "$cli" new --size 6 --seed 42 -o "$work/b.kpz" >/dev/null &&
    cmp -s "$work/a.kpz" "$work/b.kpz" || fail "one seed, one puzzle"

# A published puzzle passes, and its saved file opens again unchanged.
out=$("$cli" check "$data/wikipedia.grid" -o "$work/w.kpz")
[ $? -eq 0 ] || fail "check of a published puzzle"
[ "$out" = "The puzzle was solvable. You can now play it as a normal puzzle.
$(cat "$data/wikipedia.solution")" ] || fail "check prints the message and the solution"
[ "$("$cli" show "$work/w.kpz")" = "$(cat "$data/wikipedia.grid")" ] || fail "show of the check"

# A broken puzzle is refused with the game's text.
printf '# 3\\ 5\\\n\\3 . .\n\\4 . .\n' >"$work/broken.grid"
err=$("$cli" check "$work/broken.grid" 2>&1 >/dev/null)
[ $? -eq 1 ] || fail "check of a broken puzzle exits 1"
[ "$err" = "This puzzle is not solvable. Please check the puzzle to see if it is correct." ] ||
    fail "check of a broken puzzle prints the game's text: $err"

exit $((failures > 0))
