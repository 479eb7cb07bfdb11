#!/usr/bin/env bash
# Builds the season reader's fuzzer with clang in build-fuzz/ and runs it on
# a corpus seeded from data/ and fuzz/corpus/ (see fuzz/README.md).
#   scripts/fuzz.sh [RUNS [SECONDS [libFuzzer options...]]]
# Defaults: 200,000 runs or 120 seconds, whichever ends first; 0 means no
# limit. Fails on any finding.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-200000}"
seconds="${2:-120}"
shift $(( $# > 2 ? 2 : $# ))
"$root/scripts/setup.sh" --fuzz

build="$root/build-fuzz"  # the preset's folder
cd "$root"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)"

corpus="$build/corpus"
mkdir -p "$corpus"
cp "$root"/data/*.txt "$root"/fuzz/corpus/* "$corpus"/

limits=()
[ "$runs" != 0 ] && limits+=("-runs=$runs")
[ "$seconds" != 0 ] && limits+=("-max_total_time=$seconds")
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
"$build/bin/season_reader_fuzz" "${limits[@]}" -max_len=65536 -timeout=10 \
  -print_final_stats=1 -artifact_prefix="$build/" "$@" "$corpus"
