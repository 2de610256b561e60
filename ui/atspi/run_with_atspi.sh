#!/usr/bin/env bash
# Runs the program as a screen reader meets it: under a private X display, a
# private D-Bus session and accessibility bus, with Qt's bridge switched on,
# and walks it with an AT-SPI client.
#
# Usage: run_with_atspi.sh PROGRAM CLIENT LANGUAGE
#   PROGRAM   the built program; its folder's language modules and help go
#             along with it into a folder of the run's own
#   CLIENT    the Python script that walks it (python3-pyatspi)
#   LANGUAGE  0 English, 1 German, 2 Norwegian, 3 French
#
# Every process it starts lives in a session of its own and is ended when it
# ends, however it ends; every wait is bounded.
set -euo pipefail

# A session of our own, so that the cleanup finds every process started below,
# the buses' helpers included.
if [ "$(ps -o sid= -p $$ | tr -d ' ')" != "$$" ]; then
    exec setsid --wait "$0" "$@"
fi

program=$1
client=$2
language=$3
# The system's Python, which has python3-pyatspi.
python=/usr/bin/python3

for tool in Xvfb dbus-daemon dbus-send /usr/libexec/at-spi-bus-launcher "$python"; do
    if ! command -v "$tool" >/dev/null; then
        echo "missing: $tool (scripts/install-deps.sh installs it)" >&2
        exit 1
    fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/tessarine-atspi.XXXXXX")

cleanup() {
    local status=$?
    trap - EXIT INT TERM
    others() { ps -o pid= -s $$ | tr -d ' ' | grep -vx "$$" || true; }
    local pids
    pids=$(others)
    if [ -n "$pids" ]; then
        kill -TERM $pids 2>/dev/null || true
        for _ in $(seq 50); do
            pids=$(others)
            [ -z "$pids" ] && break
            sleep 0.1
        done
        [ -n "$pids" ] && kill -KILL $pids 2>/dev/null || true
    fi
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT INT TERM

# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
    local seconds=$1
    shift
    for _ in $(seq $((seconds * 10))); do
        if "$@" 2>/dev/null; then
            return 0
        fi
        sleep 0.1
    done
    echo "gave up waiting for: $*" >&2
    return 1
}

mkdir -p "$work/home" "$work/runtime" "$work/program"
chmod 700 "$work/runtime"
export HOME=$work/home
export XDG_CONFIG_HOME=$work/home/.config
export XDG_DATA_HOME=$work/home/.local/share
export XDG_CACHE_HOME=$work/home/.cache
export XDG_RUNTIME_DIR=$work/runtime
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS SESSION_MANAGER

# The program in a folder of its own, so that its settings, written beside
# it, choose the language without asking.
folder=$(dirname "$(readlink -f "$program")")
cp "$(readlink -f "$program")" "$work/program/tessarine"
for module in "$folder"/*.rcc; do
    [ -e "$module" ] && cp "$module" "$work/program/"
done
[ -d "$folder/Help" ] && cp -r "$folder/Help" "$work/program/"
printf '0 1 0 1 0 0 0 %s \n' "$language" | iconv -f ASCII -t UTF-16LE >"$work/program/config.ini"

# The display: the first free number, told through a descriptor.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
wait_for 20 test -s "$work/display"
export DISPLAY=:$(head -n1 "$work/display")

# The session bus, and on it the accessibility bus, whose launcher starts the
# registry on demand.
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus" 2>"$work/dbus.log" &
wait_for 20 test -s "$work/bus"
export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")
/usr/libexec/at-spi-bus-launcher --launch-immediately 2>"$work/launcher.log" &
wait_for 20 dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress >/dev/null

export QT_QPA_PLATFORM=xcb
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$work/program/tessarine" >"$work/program.log" 2>&1 </dev/null &
program_pid=$!

status=0
timeout -k 5 180 "$python" "$client" --pid "$program_pid" --language "$language" </dev/null ||
    status=$?
if [ "$status" -ne 0 ]; then
    echo "--- the program said:" >&2
    tail -n 40 "$work/program.log" >&2 || true
fi
exit "$status"
