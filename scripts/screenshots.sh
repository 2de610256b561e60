#!/usr/bin/env bash
# Makes the README's screenshots in docs/screenshots/ from the real program on
# a virtual X display: a 9 x 9 puzzle in play, the same in the newspaper look,
# the first page that tessarine-cli export prints, a 14 x 14 puzzle in the
# System theme on a light and on a dark desktop at twice the scale, and the
# start. Run it again whenever
# the look changes, and look at every picture before committing it.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

scripts/install-deps.sh xdotool imagemagick
cmake --preset default >/dev/null
cmake --build --preset default --target tessarine tessarine-cli

work=$(mktemp -d)
program="$work/program"
runtime="$work/runtime"
mkdir -p "$program" "$runtime"
chmod 700 "$runtime"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

# A program folder of its own, so that its config.ini is the one written here.
cp build/bin/tessarine build/bin/*.rcc "$program/"
cp -r build/bin/Help "$program/"
puzzle="$work/puzzle.kpz"
build/bin/tessarine-cli new --size 9 --difficulty medium --seed 2026 -o "$puzzle" >/dev/null 2>&1

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
export DISPLAY=":$(cat "$work/display")" XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=xcb

# settings: the eight numbers of config.ini, English chosen.
shoot() {
    local settings="$1" output="$2"
    printf '%s \n' "$settings" | iconv -f ASCII -t UTF-16LE >"$program/config.ini"
    "$program/tessarine" >/dev/null 2>&1 &
    local pid=$!
    local window
    window=$(xdotool search --sync --onlyvisible --name '^Tessarine$' | head -1)
    sleep 1
    # No window manager: a click gives the window the keyboard.
    xdotool mousemove --window "$window" 240 300 click 1
    xdotool key ctrl+o
    sleep 1
    xdotool type --delay 20 "$puzzle"
    xdotool key Return
    sleep 1
    # The file dialog took the keyboard with it: a click on the status line
    # gives it back.
    local height
    height=$(xdotool getwindowgeometry --shell "$window" | sed -n 's/^HEIGHT=//p')
    xdotool mousemove --window "$window" 420 $((height - 6)) click 1
    # Assistant > Show Random Cell, as a player stuck now and then would.
    for _ in $(seq 24); do
        xdotool key alt+a
        sleep 0.15
        xdotool key a
        sleep 0.15
    done
    # The pad's "7", clicked: the pen label shows it.
    xdotool mousemove --window "$window" 375 $((height - 47)) click 1
    sleep 0.5
    import -window "$window" "$root/docs/screenshots/$output"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

mkdir -p docs/screenshots
shoot "0 1 0 1 1 0 0 0" play-9x9.png
shoot "0 1 0 1 1 0 1 0" newspaper.png

# The System theme on a light and on a dark desktop, with a 14 x 14 puzzle in
# play, each at the scale of a HiDPI display (2x): the real window, opened on
# a puzzle file as File > Open does, its picture taken by the window itself.
cmake --build build --target screenshot_probe tessarine-cli
big="$work/big.kpz"
build/bin/tessarine-cli new --size 14 --difficulty medium --seed 2026 -o "$big" >/dev/null 2>&1
printf '%s \n' "0 1 0 1 1 1 0 0" | iconv -f ASCII -t UTF-16LE >"$program/config.ini"
printf 'theme=5\n' >"$program/preferences.ini"
# A 2560 x 1600 display scaled 2x, as a HiDPI laptop has.
printf '%s' '{"screens": [{"name": "hidpi", "x": 0, "y": 0, "width": 2560, "height": 1600,
    "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]}' >"$work/hidpi.json"
for palette in light dark; do
    QT_QPA_PLATFORM="offscreen:configfile=$work/hidpi.json" QT_SCALE_FACTOR=2 \
        build/bin/screenshot_probe "$program" "$big" \
        "$root/docs/screenshots/system-$palette-14x14.png" "$palette"
done
# The start, as a first start shows it.
rm -f "$program/preferences.ini"
QT_QPA_PLATFORM=offscreen build/bin/screenshot_probe "$program" "" \
    "$root/docs/screenshots/start.png" plain

build/bin/tessarine-cli export "$puzzle" -o "$work/page.pdf" --solution
pdftoppm -png -r 60 -f 1 -l 1 -singlefile "$work/page.pdf" "$root/docs/screenshots/printed-page"
echo "docs/screenshots/: play-9x9.png newspaper.png printed-page.png" \
    "system-light-14x14.png system-dark-14x14.png start.png"
