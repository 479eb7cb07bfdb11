#!/usr/bin/env bash
# Builds and runs every benchmark (optimised build in build-bench/).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
build="$root/build-bench"  # the preset's folder
cd "$root"
cmake --preset bench >/dev/null
cmake --build --preset bench -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
for b in "$build"/bin/*_bench; do
  echo "== $(basename "$b")"
  "$b" "$@"
done
