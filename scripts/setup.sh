#!/usr/bin/env bash
# Installs what building and testing varnek needs, where it is missing.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  qt6-base-dev libgl-dev          # Qt 6 Widgets and the GL headers its CMake files ask for
  qt6-translations-l10n           # Russian for Qt's own dialogs and menus
  libgtest-dev libgmock-dev       # tests
  libbenchmark-dev                # benchmarks
  fonts-liberation                # metric-compatible stand-in for MS Sans Serif
  desktop-file-utils              # checks the installed menu entry
)
# scripts/fuzz.sh only: clang with its libFuzzer and sanitizer runtimes, some
# 300 MB, so installed only when asked for with --fuzz.
# scripts/check_format.sh only: clang-format, asked for with --format.
for wanted in "$@"; do
  case "$wanted" in
    --fuzz) packages+=(clang libclang-rt-14-dev) ;;
    --format) packages+=(clang-format) ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
