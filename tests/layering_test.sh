#!/usr/bin/env bash
# The layers, as the includes and links show them:
#   core (season/, engine/, catalog/, report/, outlook/) needs Qt Core at most and
#   nothing from the windows, the platform or the program;
#   the chart, the outlook window and the results editor know nothing of
#   the standings window that opens them.
# Usage: layering_test.sh SOURCE_DIR QT_HEADER_DIR...
#   QT_HEADER_DIR: include folders of the Qt modules the core must not use.
# With --self-test the script also checks that it catches a planted fault.
set -uo pipefail

check() {
  local root="$1"; shift
  local status=0 f line header dir folder
  for folder in season engine catalog report outlook; do
    [ -d "$root/$folder" ] || continue
    while IFS= read -r f; do
      while IFS= read -r line; do
        if [[ "$line" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"(ui|platform|app)/ ]]; then
          echo "$f: $folder/ is core and may not include ${BASH_REMATCH[1]}/: $line"
          status=1
        fi
        if [[ "$line" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<([A-Za-z0-9_/]+)(\.h)?\> ]]; then
          header="${BASH_REMATCH[1]}"
          case "$header" in
            QtWidgets/*|QtGui/*|QtPrintSupport/*|QtWidgets|QtGui|QtPrintSupport)
              echo "$f: $folder/ is core and may not include <$header>"; status=1; continue ;;
          esac
          for dir in "$@"; do
            if [ -e "$dir/$header" ]; then
              echo "$f: $folder/ is core and may not include <$header> (from $(basename "$dir"))"
              status=1
            fi
          done
        fi
      done < "$f"
    done < <(find "$root/$folder" -name '*.h' -o -name '*.cpp')
    if [ -f "$root/$folder/CMakeLists.txt" ] &&
       grep -nE 'Qt6::(Gui|Widgets|PrintSupport)|varnek_(ui|platform|standings|editor|chart|window|start)\b' \
         "$root/$folder/CMakeLists.txt"; then
      echo "$folder/CMakeLists.txt: a core library may link Qt Core and core libraries only"
      status=1
    fi
  done
  for folder in ui/chart ui/editor ui/outlook ui/seasons; do
    [ -d "$root/$folder" ] || continue
    if grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"ui/standings/' "$root/$folder"; then
      echo "$folder/ is opened by the standings window and may not include it"
      status=1
    fi
  done
  return $status
}

if [ "${1:-}" = "--self-test" ]; then
  shift
  planted="$(mktemp -d)"
  trap 'rm -rf "$planted"' EXIT
  for fault in '#include <QWidget>' '#include "ui/ui_setup.h"' '#include <QtGui/QColor>'; do
    rm -rf "${planted:?}"/*
    mkdir -p "$planted/engine"
    printf '%s\n' "$fault" > "$planted/engine/planted.h"
    if check "$planted" "$@" > /dev/null; then
      echo "not caught: $fault in engine/"; exit 1
    fi
  done
  rm -rf "${planted:?}"/*
  mkdir -p "$planted/ui/chart"
  echo '#include "ui/standings/form1.h"' > "$planted/ui/chart/planted.cpp"
  if check "$planted" "$@" > /dev/null; then
    echo "not caught: the chart including the standings window"; exit 1
  fi
  rm -rf "${planted:?}"/*
  mkdir -p "$planted/ui/outlook"
  echo '#include "ui/standings/outlook_opener.h"' > "$planted/ui/outlook/planted.cpp"
  if check "$planted" "$@" > /dev/null; then
    echo "not caught: the outlook window including the standings window"; exit 1
  fi
  echo "every planted fault caught"
  exit 0
fi

root="$1"; shift
if check "$root" "$@"; then
  echo "layers kept"
else
  exit 1
fi
