#!/usr/bin/env bash
# Installs the Debian package into an empty root with dpkg, runs the programs
# from there in each language as a player would, purges the package, and
# checks that nothing is left: the root holds dpkg's own records alone, and
# the programs wrote only into the player's XDG folders. apt checks first that
# the package's dependencies can be met on this system.
# Usage: install_purge_test.sh PACKAGE.deb WORK
set -u
package=$(realpath "$1")
work=$2
rm -rf "$work"
mkdir -p "$work"
failures=0
fail() {
    echo "FAIL $1"
    failures=$((failures + 1))
}

# As apt-get install ./tessarine_*.deb would, without changing this system.
apt-get install --simulate --no-install-recommends "$package" >"$work/apt.log" 2>&1 ||
    fail "apt cannot meet the dependencies: $(tail -5 "$work/apt.log")"

root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg_in_root=(dpkg --root="$root" --log=/dev/null --force-not-root --force-depends
              --force-script-chrootless)
"${dpkg_in_root[@]}" --install "$package" >"$work/dpkg.log" 2>&1 ||
    fail "dpkg --install: $(cat "$work/dpkg.log")"
games="$root/usr/games"

# Everything in the root but dpkg's records, as one sorted list.
files_in_root() {
    (cd "$root" && find . -path ./var/lib/dpkg -prune -o \( -type f -o -type l \) -print | sort)
}
files_in_root >"$work/installed.txt"

home="$work/home"
export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data"
mkdir -p "$home"
export XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

"$games/tessarine" --version | grep -q '^tessarine (Tessarine) ' || fail "tessarine --version"
"$games/tessarine-cli" new --size 6 --seed 1 -o "$home/puzzle.kpz" >/dev/null ||
    fail "tessarine-cli new"
"$games/tessarine-cli" show "$home/puzzle.kpz" >/dev/null || fail "tessarine-cli show"
# export draws with the module installed in the library folder.
"$games/tessarine-cli" export "$home/puzzle.kpz" -o "$home/puzzle.pdf" ||
    fail "tessarine-cli export"

# A run in each language: English, German, Norwegian, French, with a puzzle
# handed to the window. The program still runs when its time is up.
for language in 0 1 2 3; do
    mkdir -p "$XDG_CONFIG_HOME/tessarine"
    printf '0 0 0 1 1 0 0 %s \n' "$language" | iconv -f ASCII -t UTF-16LE \
        >"$XDG_CONFIG_HOME/tessarine/config.ini"
    timeout 4 "$games/tessarine" "$home/puzzle.kpz" >"$work/run-$language.log" 2>&1
    status=$?
    [ $status -eq 124 ] || fail "the window program in language $language ended with $status: $(cat "$work/run-$language.log")"
    if grep -qi 'cannot\|could not\|missing' "$work/run-$language.log"; then
        fail "language $language: $(cat "$work/run-$language.log")"
    fi
done

files_in_root >"$work/after-runs.txt"
cmp -s "$work/installed.txt" "$work/after-runs.txt" ||
    fail "the programs wrote into the installed tree: $(diff "$work/installed.txt" "$work/after-runs.txt")"

# In the home folder: the puzzle and page made above and the XDG folders, nothing else.
stray=$(cd "$home" && find . -mindepth 1 -maxdepth 1 -not -name 'puzzle.*' -not -name config \
    -not -name data -not -name cache)
[ -z "$stray" ] || fail "written into the home folder: $stray"
[ -e "$XDG_CONFIG_HOME/tessarine/config.ini" ] || fail "no settings in \$XDG_CONFIG_HOME/tessarine"

"${dpkg_in_root[@]}" --purge tessarine >"$work/dpkg.log" 2>&1 ||
    fail "dpkg --purge: $(cat "$work/dpkg.log")"
left=$(cd "$root" && find . -mindepth 1 -path ./var -prune -o -print)
[ -z "$left" ] || fail "left behind after the purge: $left"
left=$(cd "$root/var" && find . -mindepth 1 -not -path './lib' -not -path './lib/dpkg' \
    -not -path './lib/dpkg/*')
[ -z "$left" ] || fail "left behind in var after the purge: $left"
[ -z "$(sed -n '/^Package: tessarine$/p' "$root/var/lib/dpkg/status")" ] ||
    fail "dpkg still records tessarine"

[ $failures -eq 0 ] && rm -rf "$work"
exit $((failures > 0))
