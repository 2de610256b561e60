#!/usr/bin/env bash
# tessarine-cli links no Qt and no GUI library; the commands that draw nothing
# never load one, and export loads the drawing module only when it draws.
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
gui='libQt6|libX11|libxcb|libEGL|libGLX|libOpenGL|libdbus'

needed=$(readelf -d "$cli" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
[ -n "$needed" ] || fail "readelf lists no libraries"
if grep -E "$gui" <<<"$needed"; then
    fail "tessarine-cli links a GUI library"
fi

# The libraries a run loads, as the dynamic loader reports them.
loaded() {
    LD_DEBUG=files "$@" 2>&1 >/dev/null | sed -n 's/.*file=\([^ ]*\).*/\1/p' | sort -u
}
for run in "solve $data/wikipedia.board" "generate --size 7 --seed 1 --quiet" \
           "check $data/wikipedia.grid -o $work/w.kpz" "show $work/w.kpz" "grade $work/w.kpz"; do
    # shellcheck disable=SC2086
    libraries=$(loaded "$cli" $run)
    if grep -E "$gui|tessarine-pages" <<<"$libraries"; then
        fail "$run loads a GUI library"
    fi
done
libraries=$(loaded "$cli" export "$work/w.kpz" -o "$work/w.pdf")
[ -s "$work/w.pdf" ] || fail "export draws its file"
grep -q 'tessarine-pages' <<<"$libraries" || fail "export loads the drawing module"
exit $((failures > 0))
