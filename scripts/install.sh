#!/usr/bin/env bash
# Builds varnek (Release, in build-release/) and installs it for this user:
#   scripts/install.sh [DIR]      DIR defaults to ~/.local/share/varnek
# DIR gets the program with its season files, README.md and icons; the menu
# entry goes into ~/.local/share/applications and the icons into
# ~/.local/share/icons/hicolor. Run again, it upgrades the program and
# leaves the season files in DIR as they are.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"

data="${XDG_DATA_HOME:-$HOME/.local/share}"
dir="${1:-$data/varnek}"
# VARNEK_BUILD_DIR names a folder that is built already, to install as it
# is (the tests install their own build this way).
if [ -n "${VARNEK_BUILD_DIR:-}" ]; then
  build="$VARNEK_BUILD_DIR"
else
  build="$root/build-release"  # the release preset's folder
  (cd "$root" && cmake --preset release >/dev/null && cmake --build --preset release -j"$(nproc)")
fi

mkdir -p "$dir"
dir="$(cd "$dir" && pwd)"
cmake --install "$build" --prefix "$dir" --strip
"$dir/varnek-install"
