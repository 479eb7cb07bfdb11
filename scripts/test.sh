#!/usr/bin/env bash
# Builds everything and runs the whole test suite.
#   scripts/test.sh             normal build in build/
#   scripts/test.sh --sanitize  AddressSanitizer + UBSan build in build-asan/
# The options and the sanitizers' settings are the presets' (CMakePresets.json);
# the normal build compiles the benchmarks too, without running them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"

preset=default
[ "${1:-}" = "--sanitize" ] && preset=sanitize
# CI builds treat warnings as errors.
werror=()
[ -n "${CI:-}" ] && werror=(-DVARNEK_WERROR=ON)
cd "$root"
cmake --preset "$preset" "${werror[@]}" >/dev/null
cmake --build --preset "$preset" -j"$(nproc)"
ctest --preset "$preset" -j"$(nproc)"
