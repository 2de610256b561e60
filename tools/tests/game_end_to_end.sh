#!/usr/bin/env bash
# Runs the built tessarine-cli through the game: a new puzzle saved and shown,
# a published puzzle checked, saved and shown, a broken one refused; and the
# conventions every command keeps: write errors, "-", --opt=value, named options.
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
[ "$out" = "$(cat "$data/wikipedia.solution")" ] || fail "check prints the solution alone"
[ "$("$cli" show "$work/w.kpz")" = "$(cat "$data/wikipedia.grid")" ] || fail "show of the check"

# A broken puzzle is refused in one line that names the file.
printf '# 3\\ 5\\\n\\3 . .\n\\4 . .\n' >"$work/broken.grid"
err=$("$cli" check "$work/broken.grid" 2>&1 >/dev/null)
[ $? -eq 1 ] || fail "check of a broken puzzle exits 1"
[ "$err" = "tessarine-cli check: $work/broken.grid: the puzzle has no solution" ] ||
    fail "check of a broken puzzle names it: $err"

# Output that cannot be written is a failure with a message, for every way
# of writing: a full disk and a closed standard output.
for command in "generate --size 7 --seed 1 --quiet" "show $work/w.kpz" "--help" \
               "solve $data/wikipedia.board" "help show" "--version"; do
    # shellcheck disable=SC2086
    err=$("$cli" $command 2>&1 >/dev/full)
    [ $? -eq 4 ] || fail "$command >/dev/full exits 4"
    [ "$err" = "tessarine-cli: cannot write standard output: No space left on device" ] ||
        fail "$command >/dev/full says so: $err"
    # shellcheck disable=SC2086
    "$cli" $command >&- 2>/dev/null
    [ $? -eq 4 ] || fail "$command with standard output closed exits 4"
done

# "-" is standard input and, for -o, standard output; --opt=value and -- work.
[ "$("$cli" show - <"$work/w.kpz")" = "$(cat "$data/wikipedia.grid")" ] || fail "show -"
"$cli" check -o - -- - <"$data/wikipedia.grid" >"$work/piped.kpz" || fail "check -o - -"
cmp -s "$work/piped.kpz" "$work/w.kpz" || fail "check -o - writes the saved file"
[ "$("$cli" grade - <"$work/w.kpz")" = "$("$cli" grade "$work/w.kpz")" ] || fail "grade -"
"$cli" new --size=8 --level=3 --seed=5 -o - >"$work/eight.kpz" || fail "new --size=8 -o -"
[ "$("$cli" show "$work/eight.kpz" | wc -l)" -eq 8 ] || fail "new -o - writes an 8 x 8 puzzle"
[ ! -e ./- ] || fail "new -o - wrote a file named -"

# No arguments: a short usage on standard error; a bad option is named.
err=$("$cli" 2>&1 >/dev/null)
[ $? -eq 64 ] || fail "no arguments exit 64"
[ "$(printf '%s\n' "$err" | wc -l)" -le 4 ] || fail "no arguments print a short usage"
for command in solve show check export grade; do
    err=$("$cli" $command --what x 2>&1 >/dev/null)
    [ $? -eq 64 ] || fail "$command --what exits 64"
    [ "$(printf '%s\n' "$err" | head -1)" = "tessarine-cli $command: unknown option --what" ] ||
        fail "$command names the bad option: $err"
done

exit $((failures > 0))
