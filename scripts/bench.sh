#!/usr/bin/env bash
# Builds and runs every benchmark (optimised build in build-bench/).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
build="$root/build-bench"
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVARNEK_BENCH=ON
cmake --build "$build" -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
for b in "$build"/bin/*_bench; do
  echo "== $(basename "$b")"
  "$b" "$@"
done
