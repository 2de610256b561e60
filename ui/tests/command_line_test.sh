#!/usr/bin/env bash
# The window program's command line answers on the terminal, without a
# display: --help, --version, a bad option; and a start without a display
# ends with a message rather than an abort.
set -u
program=$1
failures=0
fail() {
    echo "FAIL $1"
    failures=$((failures + 1))
}
run() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@"
}

out=$(run --help) || fail "--help exits 0"
[ "${out%%$'\n'*}" = "usage: tessarine [FILE.kpz|FILE.tessarine]" ] || fail "--help prints the usage: $out"
out=$(run --version) || fail "--version exits 0"
[[ $out == "tessarine (Tessarine) "* ]] || fail "--version names the program: $out"
[[ $out == *"License MIT"* ]] || fail "--version names the licence: $out"
err=$(run --help 2>&1 >/dev/full)
[ $? -eq 1 ] || fail "--help >/dev/full exits 1"
[[ $err == *"cannot write standard output"* ]] || fail "--help >/dev/full says so: $err"

err=$(run --what 2>&1)
[ $? -eq 64 ] || fail "a bad option exits 64"
[ "${err%%$'\n'*}" = "tessarine: unknown option --what" ] || fail "a bad option is named: $err"
err=$(run a.kpz b.kpz 2>&1)
[ $? -eq 64 ] || fail "two files exit 64"

# Qt's own options are Qt's, and their values are not files.
out=$(run -style fusion --reverse --help) || fail "Qt's options beside --help"
err=$(run -platform offscreen a.kpz b.kpz 2>&1)
[ $? -eq 64 ] || fail "two files beside a Qt option exit 64"

err=$(run 2>&1)
[ $? -eq 1 ] || fail "no display exits 1"
[[ $err == "tessarine: no display"* ]] || fail "no display is said: $err"

exit $((failures > 0))
