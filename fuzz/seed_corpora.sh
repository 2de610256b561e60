#!/usr/bin/env bash
# Fills CORPUS_DIR/<target>/ with seeds from the project's own test data and
# resources. Usage: fuzz/seed_corpora.sh BUILD_DIR CORPUS_DIR
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$1"
corpus="$2"

mkdir -p "$corpus"/{board_text,grid_text,puzzle_file,settings,string_table,resource_text,resume_file,statistics}_fuzz
cp "$root"/testdata/*.board "$corpus/board_text_fuzz/"
cp "$root"/testdata/*.grid "$corpus/grid_text_fuzz/"
for language in english french german norwegian; do
    cp "$root/resources/$language/strings.txt" "$corpus/string_table_fuzz/$language.txt"
    cp "$root/resources/$language/menu.txt" "$corpus/resource_text_fuzz/$language-menu.txt"
    cp "$root/resources/$language/dialogs.txt" "$corpus/resource_text_fuzz/$language-dialogs.txt"
done
cp "$root/resources/norwegian/qt.txt" "$corpus/resource_text_fuzz/norwegian-qt.txt"

# The game's files are UTF-16LE without byte-order mark.
utf16() { printf '%s\n' "$1" | iconv -f ASCII -t UTF-16LE; }
utf16 "0 0 0 1 1 0 0 666 " >"$corpus/settings_fuzz/defaults.ini"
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
