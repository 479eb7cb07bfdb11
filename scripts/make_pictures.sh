#!/usr/bin/env bash
# Makes the README's window pictures again: docs/standings.png,
# docs/menu-bar.png, docs/open-season.png and docs/editor.png, rendered from the real windows on the offscreen platform
# with the 2003 sample season.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
build="$root/build"  # the default preset's folder
cd "$root"
cmake --preset default >/dev/null
cmake --build --preset default --target window_pictures -j"$(nproc)"
QT_QPA_PLATFORM=offscreen "$build/bin/window_pictures" "$root/data/2003.txt" "$root/docs"
