#!/usr/bin/env bash
# Fills CORPUS_DIR/<target>/ with seeds from the project's own test data and
# resources. Usage: fuzz/seed_corpora.sh BUILD_DIR CORPUS_DIR
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$1"
corpus="$2"

mkdir -p "$corpus"/{board_text,grid_text,puzzle_address,puzzle_sheet,check_and_play,puzzle_text,typed_number,puzzle_file,settings,string_table,resource_text,resource_bundle,resume_file,statistics}_fuzz
cp "$root"/testdata/*.board "$corpus/board_text_fuzz/"
cp "$root"/testdata/*.grid "$corpus/grid_text_fuzz/"
cp "$root"/testdata/*.grid "$corpus/check_and_play_fuzz/"
# A puzzle with two solutions passes Check & Play, with a second message.
cp "$root"/fuzz/seeds/check_and_play/*.grid "$corpus/check_and_play_fuzz/"
cp "$root"/testdata/*.address "$corpus/puzzle_address_fuzz/"
# Typed text as File > Open reads it: grids, board text, addresses.
cp "$root"/testdata/wikipedia.* "$root"/testdata/nikoli-k0.board "$corpus/puzzle_text_fuzz/"
cp "$root"/fuzz/seeds/puzzle_sheet/*.tessarine "$corpus/puzzle_sheet_fuzz/"
# Grid text as published sets write it: other cell symbols, commas, bars.
sed -e 's/ # / x /g; s/ \. / 0 /g' "$root/testdata/wikipedia.grid" >"$corpus/grid_text_fuzz/x-and-0.txt"
sed -e 's/  */,/g; s/^,//' "$root/testdata/wikipedia.grid" >"$corpus/grid_text_fuzz/commas.txt"
sed -e 's/  */ | /g' "$root/testdata/wikipedia.grid" >"$corpus/grid_text_fuzz/bars.txt"
for language in english french german norwegian; do
    cp "$root/resources/$language/strings.txt" "$corpus/string_table_fuzz/$language.txt"
    cp "$root/resources/$language/menu.txt" "$corpus/resource_text_fuzz/$language-menu.txt"
    cp "$root/resources/$language/dialogs.txt" "$corpus/resource_text_fuzz/$language-dialogs.txt"
done
# Language bundles of the text files alone, plain and compressed, in every
# format version.
bundle="$(mktemp -d)"
for name in strings menu dialogs; do cp "$root/resources/german/$name.txt" "$bundle/"; done
printf '<RCC><qresource prefix="/"><file>strings.txt</file><file>menu.txt</file><file>dialogs.txt</file></qresource></RCC>\n' >"$bundle/german.qrc"
for version in 1 2 3; do
    /usr/lib/qt6/libexec/rcc --binary --format-version "$version" --no-compress "$bundle/german.qrc" \
        -o "$corpus/resource_bundle_fuzz/german-v$version.rcc"
    /usr/lib/qt6/libexec/rcc --binary --format-version "$version" --compress-algo zlib --threshold 0 \
        "$bundle/german.qrc" -o "$corpus/resource_bundle_fuzz/german-v$version-zlib.rcc"
done
rm -r "$bundle"
cp "$root/resources/norwegian/qt.txt" "$corpus/resource_text_fuzz/norwegian-qt.txt"

# The game's files are UTF-16LE without byte-order mark.
utf16() { printf '%s\n' "$1" | iconv -f ASCII -t UTF-16LE; }
utf16 "0 0 0 1 1 0 0 666 " >"$corpus/settings_fuzz/defaults.ini"
# What a player types into the Cross Sums dialog's fields.
for typed in 7 -3 +8 " 45" 5x 99999999999; do
    printf '%s' "$typed" | iconv -f ASCII -t UTF-16LE >"$corpus/typed_number_fuzz/$typed.txt"
done
utf16 "1 2 4 0 0 1 1 3 " >"$corpus/settings_fuzz/changed.ini"
# Puzzle files as the game saves them, from the grids the game can hold.
for grid in "$root"/testdata/*.grid; do
    "$build/bin/tessarine-cli" check "$grid" \
        -o "$corpus/puzzle_file_fuzz/$(basename "$grid" .grid).kpz" \
        >/dev/null 2>&1 || true
done
for size in 6 14; do
    "$build/bin/tessarine-cli" new --size "$size" --seed 7 -o "$corpus/puzzle_file_fuzz/new-$size.kpz" \
        >/dev/null 2>&1 || true
done
# Lines about the reader's limit of 20,000 bytes: at it, just past it, far past
# it (the line feed's two bytes come after the line).
for line in 20000 20002 30000; do
    kpz="$corpus/puzzle_file_fuzz/new-14.kpz"
    spaces=$(((line + 2 - $(stat -c %s "$kpz")) / 2))
    {
        head -c -2 "$kpz"
        printf "%${spaces}s" "" | iconv -f ASCII -t UTF-16LE
        printf '\n\0'
    } >"$corpus/puzzle_file_fuzz/line-$line.kpz"
done
# The game in progress: a saved puzzle followed by the state the game keeps.
for size in 6 14; do
    kpz="$corpus/puzzle_file_fuzz/new-$size.kpz"
    if [ -f "$kpz" ]; then
        line=$(iconv -f UTF-16LE -t ASCII "$kpz" | tr -d '\n')
        utf16 "${line}resume 65 0 0 0 1 2 7 3 " >"$corpus/resume_file_fuzz/new-$size.kpz"
    fi
done
printf 'tessarine-statistics 1\n0 1 3 400 95 2 300 120\n4 3 1 2400 2400 0 0 0\n' \
    >"$corpus/statistics_fuzz/three-sizes.txt"
