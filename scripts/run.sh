#!/usr/bin/env bash
# Builds varnek and starts it on its default season (or on the suffix
# given, e.g. scripts/run.sh '\2002.txt').
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
build="$root/build"  # the default preset's folder
cd "$root"
cmake --preset default >/dev/null
cmake --build --preset default --target varnek -j"$(nproc)"
exec "$build/bin/varnek" "$@"
