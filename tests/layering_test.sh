#!/usr/bin/env bash
# The layers, as the includes and links show them:
#   core (season/, engine/, catalog/, report/, outlook/, editing/) needs Qt Core
#   at most and nothing from the windows, the platform or the program;
#   the chart, the outlook window and the results editor know nothing of
#   the standings window that opens them.
# Usage: layering_test.sh SOURCE_DIR QT_HEADER_DIR...
#   QT_HEADER_DIR: include folders of the Qt modules the core must not use.
# With --self-test the script also checks that it catches a planted fault.
set -uo pipefail

core_folders=(season engine catalog report outlook editing)

check() {
  local root="$1"; shift
  local status=0 f line header dir folder
  for folder in "${core_folders[@]}"; do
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
  # A folder that joins the core is checked as the core.
  local lists
  lists="$(grep -lE '^[[:space:]]*varnek_core_part\(' "$root"/*/CMakeLists.txt 2>/dev/null)"
  while IFS= read -r f; do
    [ -n "$f" ] || continue
    folder="$(basename "$(dirname "$f")")"
    if [[ " ${core_folders[*]} " != *" $folder "* ]]; then
      echo "$folder/ joins the core (varnek_core_part) but is not among the folders checked here"
      status=1
    fi
  done <<< "$lists"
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
  for folder in "${core_folders[@]}"; do
    for fault in '#include <QWidget>' '#include "ui/ui_setup.h"' '#include <QtGui/QColor>' \
                 '#include <QFontMetrics>'; do
      rm -rf "${planted:?}"/*
      mkdir -p "$planted/$folder"
      printf '%s\n' "$fault" > "$planted/$folder/planted.h"
      if check "$planted" "$@" > /dev/null; then
        echo "not caught: $fault in $folder/"; exit 1
      fi
    done
    rm -rf "${planted:?}"/*
    mkdir -p "$planted/$folder"
    echo 'target_link_libraries(planted PUBLIC Qt6::Gui)' > "$planted/$folder/CMakeLists.txt"
    if check "$planted" "$@" > /dev/null; then
      echo "not caught: $folder/ linking Qt Gui"; exit 1
    fi
  done
  rm -rf "${planted:?}"/*
  mkdir -p "$planted/rules"
  echo 'varnek_core_part(varnek_rules rules.cpp)' > "$planted/rules/CMakeLists.txt"
  if check "$planted" "$@" > /dev/null; then
    echo "not caught: a core folder the check does not know"; exit 1
  fi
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
