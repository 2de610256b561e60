#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, and any further
# packages named as arguments, skipping those already installed. As root it
# installs them itself; as another user through sudo. Nothing is installed,
# and nothing needs root, when everything is there already.
set -euo pipefail

packages=(
    git cmake ninja-build g++ pkg-config clang-format clang clang-tidy libclang-rt-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    qt6-base-dev qt6-svg-dev qt6-translations-l10n fonts-liberation xvfb xauth
    poppler-utils desktop-file-utils appstream dpkg-dev file groff-base lintian
    shared-mime-info libglib2.0-bin
    procps dbus-daemon dbus-bin at-spi2-core python3-pyatspi python3-jsonschema
)
packages+=("$@")

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
        echo "$0: missing packages: ${missing[*]}" >&2
        echo "$0: there is no sudo here; run this script once as root: su -c $0" >&2
        exit 1
    fi
    sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
