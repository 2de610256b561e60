#!/usr/bin/env bash
# The file types of puzzle files, as the desktop's MIME database reads them:
# update-mime-database takes the entry without a complaint, a .kpz is known
# by its name and by its first bytes, and the desktop entry opens both types.
# Usage: mime_types_test.sh MIME.xml DESKTOP-ENTRY TESSARINE-CLI
set -u
mime=$1
entry=$2
cli=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL $1"
    failures=$((failures + 1))
}

mkdir -p "$work/mime/packages"
cp "$mime" "$work/mime/packages/tessarine.xml"
out=$(update-mime-database -V "$work/mime" 2>&1) || fail "update-mime-database: $out"
if grep -qi 'warning\|error\|invalid' <<<"$out"; then
    fail "update-mime-database complains: $out"
fi
grep -q '^50:application/x-tessarine-kpz:\*\.kpz$' "$work/mime/globs2" ||
    fail "*.kpz is not application/x-tessarine-kpz: $(cat "$work/mime/globs2")"
grep -q ':application/x-tessarine-puzzle:\*\.tessarine$' "$work/mime/globs2" ||
    fail "the text format's name is not registered"
grep -q 'application/x-tessarine-kpz' "$work/mime/magic" || fail "no magic for .kpz"
grep -q '^application/x-tessarine-kpz:tessarine$' "$work/mime/generic-icons" ||
    fail "no icon for .kpz"
# What a file manager sees: a saved puzzle, by its name and, renamed, by its
# first bytes.
"$cli" new --size 6 --seed 1 -o "$work/puzzle.kpz" >/dev/null || fail "tessarine-cli new"
cp "$work/puzzle.kpz" "$work/puzzle.saved"
for file in "$work/puzzle.kpz" "$work/puzzle.saved"; do
    type=$(XDG_DATA_DIRS="$work" XDG_DATA_HOME="$work/none" gio info \
        -a standard::content-type "$file" | sed -n 's/^ *standard::content-type: //p')
    [ "$type" = application/x-tessarine-kpz ] || fail "$file is seen as $type"
done
for type in application/x-tessarine-kpz application/x-tessarine-puzzle; do
    grep -q "^MimeType=.*$type;" "$entry" || fail "the desktop entry does not open $type"
done
exit $((failures > 0))
