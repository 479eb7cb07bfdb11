#!/usr/bin/env bash
# Installs the build into temporary folders and checks what a user gets:
# the folder's layout, the menu entry, the icon files, the program run from
# the folder, an upgrade over a folder whose season was changed, the release
# archive unpacked, unpacked again over a folder in use, registered, checked
# for missing packages and registered from a second folder, and
# scripts/install.sh and uninstall.sh, for a user whose home is a temporary
# folder.
#
#   install_test.sh BUILD_DIR SOURCE_DIR VERSION folder|archive|scripts
set -uo pipefail

build=$1
source=$2
version=$3
section=$4
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
failures=0

fail() {
  printf 'FAIL: %s\n' "$*"
  failures=$((failures + 1))
}
check() {  # check WHAT COMMAND...
  local what=$1
  shift
  "$@" || fail "$what"
}
same_file() { cmp -s "$1" "$2"; }
equal() {  # equal WHAT EXPECTED ACTUAL
  [ "$2" = "$3" ] || fail "$1: expected [$2], got [$3]"
}

install_into() {  # install_into PREFIX [LOG]
  cmake --install "$build" --prefix "$1" >"${2:-/dev/null}" 2>&1 || fail "cmake --install into $1"
}

sizes=(16 32 48 64 128 256)
# The archive's folder; an installed one has the seasons beside the program too.
archive_layout() {
  printf '%s\n' README.md icons icons/hicolor libvarnek_core.so libvarnek_message.so libvarnek_window.so packages.list \
    samples samples/2002.txt samples/2003.txt varnek varnek-install varnek.desktop
  for s in "${sizes[@]}"; do
    printf '%s\n' "icons/hicolor/${s}x${s}" "icons/hicolor/${s}x${s}/apps" "icons/hicolor/${s}x${s}/apps/varnek.png"
  done
}
expected_layout() {
  archive_layout
  printf '%s\n' 2002.txt 2003.txt
}
layout() { (cd "$1" && find . -mindepth 1 | sed 's|^\./||' | LC_ALL=C sort); }

# Width and height from a PNG's header, "W H"; empty when it is no PNG.
png_size() {
  [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || return 0
  od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }'
}
# PNG colour type; 6 is RGB with alpha.
png_colour_type() { od -An -tu1 -j25 -N1 "$1" | tr -d ' '; }

key() { sed -n "s/^$2=//p" "$1" | head -n 1; }

golden="$source/tests/data/golden/2003_after_12_pilots.txt"
# The folder's program prints the standings of the season beside it.
prints_golden() { "$1/varnek" --print 2>&1 | cmp -s - "$golden"; }

# The folder's program opens its window: on Qt's minimal platform every
# painted window is saved as outputNNNN.png in the working folder, and the
# first one is the standings window, 794 x 594: the client area's 575
# under the menu bar's 19.
window_opens() {
  local shots pid i
  shots="$(mktemp -d)"
  (cd "$shots" && exec env QT_QPA_PLATFORM=minimal QT_DEBUG_BACKINGSTORE=1 "$1/varnek" >/dev/null 2>&1) &
  pid=$!
  for ((i = 0; i < 300; i++)); do
    if [ -f "$shots/output0000.png" ] && [ "$(tail -c 8 "$shots/output0000.png" | head -c 4)" = "IEND" ]; then
      break
    fi
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
  done
  kill $pid 2>/dev/null
  wait $pid 2>/dev/null
  local size=""
  [ -f "$shots/output0000.png" ] && size="$(png_size "$shots/output0000.png")"
  rm -rf "$shots"
  [ "$size" = "794 594" ]
}

# desktop-file-validate must find nothing worse than a hint.
valid_entry() {
  local out
  out="$(desktop-file-validate "$1" 2>&1)"
  local status=$?
  if [ $status -ne 0 ] || printf '%s\n' "$out" | grep -v ': hint: ' | grep -q .; then
    printf '%s\n' "$out"
    return 1
  fi
}

# A season as a user might have changed it.
printf '1\r\nЗавтрашнего дня\r\nЗв\r\n0\r\n0\r\n0\r\n' | iconv -f UTF-8 -t CP1251 >"$tmp/changed-2003.txt"

folder_checks() {
  # --- A fresh install into a folder whose path has blanks and Cyrillic -----
  prefix="$tmp/мои программы/varnek 1"
  install_into "$prefix"
  equal "installed layout" "$(expected_layout | LC_ALL=C sort)" "$(layout "$prefix")"
  check "the program is executable" test -x "$prefix/varnek"
  check "varnek-install is executable" test -x "$prefix/varnek-install"
  for f in "$source"/data/*.txt; do
    check "$(basename "$f") is the sample season" same_file "$f" "$prefix/$(basename "$f")"
    check "samples/$(basename "$f") is the sample season" same_file "$f" "$prefix/samples/$(basename "$f")"
  done
  check "README.md is the repository's" same_file "$source/README.md" "$prefix/README.md"
  check "the folder's program prints the folder's 2003 season" prints_golden "$prefix"
  # One core library for the program and its window module, found beside them.
  for f in varnek libvarnek_window.so; do
    equal "$f finds the core library in the folder" "$prefix/libvarnek_core.so" \
      "$(ldd "$prefix/$f" | sed -n 's/^[[:space:]]*libvarnek_core\.so => \(.*\) (0x[0-9a-f]*)$/\1/p')"
  done
  # Functions of the core (strong, not inline) are defined in the core alone;
  # a module built with its own copy would export them too.
  has_core_functions() {
    nm -DC --defined-only "$1" | awk '$2 == "T" && $3 ~ /^(season|engine|report)::/ { n++ } END { exit n == 0 }'
  }
  no_core_functions() { ! has_core_functions "$1"; }
  check "the core library holds the core's functions" has_core_functions "$prefix/libvarnek_core.so"
  check "the window module holds no copy of them" no_core_functions "$prefix/libvarnek_window.so"

  # --- The menu entry ---------------------------------------------------------
  entry="$prefix/varnek.desktop"
  check "the entry passes desktop-file-validate" valid_entry "$entry"
  equal "Type" "Application" "$(key "$entry" Type)"
  equal "Name" "Varnek" "$(key "$entry" Name)"
  equal "Exec" "\"$prefix/varnek\"" "$(key "$entry" Exec)"
  equal "TryExec" "$prefix/varnek" "$(key "$entry" TryExec)"
  equal "Icon" "$prefix/icons/hicolor/256x256/apps/varnek.png" "$(key "$entry" Icon)"
  equal "Terminal" "false" "$(key "$entry" Terminal)"
  equal "Categories" "Utility;Sports;" "$(key "$entry" Categories)"
  for k in GenericName Comment; do
    # Cyrillic letters start with the byte D0 or D1 in UTF-8.
    check "$k is Russian" bash -c "sed -n 's/^$k=//p' \"\$1\" | LC_ALL=C grep -q \$'[\\xd0\\xd1]'" _ "$entry"
  done

  # --- The icon files -----------------------------------------------------------
  for s in "${sizes[@]}"; do
    png="$prefix/icons/hicolor/${s}x${s}/apps/varnek.png"
    equal "icon ${s}x${s} dimensions" "$s $s" "$(png_size "$png")"
    equal "icon ${s}x${s} has transparency" "6" "$(png_colour_type "$png")"
  done

  # --- Installing again over a folder in use --------------------------------------
  cp "$tmp/changed-2003.txt" "$prefix/2003.txt"
  rm "$prefix/2002.txt"
  printf 'не та программа\n' >"$prefix/varnek-install"
  printf 'старый сезон\r\n' >"$prefix/архив 2001.txt"
  install_into "$prefix" "$tmp/second.log"
  check "the changed season is kept, byte for byte" same_file "$tmp/changed-2003.txt" "$prefix/2003.txt"
  equal "the program reads the changed season" "Чемпионат 2003 г. — после этапа Завтрашнего дня" \
    "$("$prefix/varnek" --print 2>&1 | head -n 1)"
  check "the second install says it kept the season" grep -qF "Kept: $prefix/2003.txt" "$tmp/second.log"
  check "a missing sample season is installed again" same_file "$source/data/2002.txt" "$prefix/2002.txt"
  check "the program's files are replaced" same_file "$source/packaging/varnek-install" "$prefix/varnek-install"
  check "other files in the folder stay" grep -q 'старый сезон' "$prefix/архив 2001.txt"

  # --- DESTDIR: staged elsewhere, entry names the final place ----------------------
  mkdir -p "$tmp/stage/opt/varnek"
  cp "$tmp/changed-2003.txt" "$tmp/stage/opt/varnek/2003.txt"
  DESTDIR="$tmp/stage" cmake --install "$build" --prefix /opt/varnek >/dev/null 2>&1 || fail "install with DESTDIR"
  check "DESTDIR holds the program" test -x "$tmp/stage/opt/varnek/varnek"
  equal "DESTDIR entry names the final place" '"/opt/varnek/varnek"' "$(key "$tmp/stage/opt/varnek/varnek.desktop" Exec)"
  check "DESTDIR keeps a season already staged" same_file "$tmp/changed-2003.txt" "$tmp/stage/opt/varnek/2003.txt"
  check "DESTDIR installs the missing season" same_file "$source/data/2002.txt" "$tmp/stage/opt/varnek/2002.txt"

  # --- Characters the Exec key must quote ---------------------------------------------
  odd="$tmp/\"кавычки\" \$HOME \`x\` 100%"
  install_into "$odd"
  check "entry for an odd path passes desktop-file-validate" valid_entry "$odd/varnek.desktop"
  # Inside the quotes " ` $ \ take a backslash, which the string escaping
  # doubles; % is doubled.
  equal "Exec quoting" "\"$tmp/\\\\\"кавычки\\\\\" \\\\\$HOME \\\\\`x\\\\\` 100%%/varnek\"" \
    "$(key "$odd/varnek.desktop" Exec)"
  equal "TryExec keeps the odd path" "$odd/varnek" "$(key "$odd/varnek.desktop" TryExec)"
  # CMake's install cannot take a backslash in the prefix; the entry can.
  slash="$tmp/a\\b"
  mkdir -p "$slash"
  "$source/packaging/varnek-install" --write-entry "$slash" "$slash" || fail "writing an entry for a\\b"
  check "entry for a backslash path passes desktop-file-validate" valid_entry "$slash/varnek.desktop"
  equal "Exec with a backslash" "\"$tmp/a\\\\\\\\b/varnek\"" "$(key "$slash/varnek.desktop" Exec)"
  equal "TryExec with a backslash" "$tmp/a\\\\b/varnek" "$(key "$slash/varnek.desktop" TryExec)"

}

archive_checks() {
  # --- The release archive --------------------------------------------------------------
  name="varnek-$version-Linux-$(uname -m)"
  (cd "$build" && cpack -B "$tmp/pack" >"$tmp/cpack.log" 2>&1) || { cat "$tmp/cpack.log"; fail "cpack"; }
  archive="$tmp/pack/$name.tar.gz"
  check "cpack makes $name.tar.gz" test -f "$archive"
  equal "archive layout" "$(archive_layout | sed "s|^|$name/|" | LC_ALL=C sort)" \
    "$(tar tzf "$archive" | sed 's|/$||' | grep -v "^$name\$" | LC_ALL=C sort)"

  unpacked="$tmp/распакован сюда"
  mkdir -p "$unpacked"
  tar xzf "$archive" -C "$unpacked"
  dir="$unpacked/$name"
  for f in "$source"/data/*.txt; do
    check "the archive holds samples/$(basename "$f")" same_file "$f" "$dir/samples/$(basename "$f")"
  done
  # Started straight from the unpacked folder, the program finds its seasons.
  check "the archive's program prints its 2003 season" prints_golden "$dir"
  for f in "$source"/data/*.txt; do
    check "the program put the sample $(basename "$f") beside itself" same_file "$f" "$dir/$(basename "$f")"
  done
  check "the archive's program opens its window" window_opens "$dir"
  equal "archive entry before varnek-install" "\"/opt/$name/varnek\"" "$(key "$dir/varnek.desktop" Exec)"

  # --- Unpacked again over the folder in use: an upgrade ---------------------------
  cp "$tmp/changed-2003.txt" "$dir/2003.txt"
  printf 'мой сезон\r\n' >"$dir/2002.txt"
  printf 'старый пример\r\n' >"$dir/samples/2003.txt"
  tar xzf "$archive" -C "$unpacked"
  check "unpacking over the folder keeps the changed 2003.txt" same_file "$tmp/changed-2003.txt" "$dir/2003.txt"
  check "unpacking over the folder keeps 2002.txt" grep -q 'мой сезон' "$dir/2002.txt"
  check "unpacking over the folder renews the samples" same_file "$source/data/2003.txt" "$dir/samples/2003.txt"
  equal "the program reads the kept season" "Чемпионат 2003 г. — после этапа Завтрашнего дня" \
    "$("$dir/varnek" --print 2>&1 | head -n 1)"
  cp "$source/data/2002.txt" "$dir/2002.txt"

  # --- The list of packages, found from the built files --------------------------
  list="$dir/packages.list"
  listed() { cut -f2 "$list" | grep -q "$1"; }
  package_of() { awk -F'\t' -v f="$1" '$2 ~ f { print $1; exit }' "$list"; }
  check "the list names Qt Widgets" listed '/libQt6Widgets\.so\.6$'
  check "the list names Qt Print Support" listed '/libQt6PrintSupport\.so\.6$'
  equal "Qt Print Support comes with" "libqt6printsupport6" "$(package_of '/libQt6PrintSupport\.so\.6$')"
  check "the list names the xcb platform plugin" listed '/platforms/libqxcb\.so$'
  check "the list names a library of the xcb plugin" listed '/libxcb\.so\.1$'
  check "the list names Qt's Russian texts" listed '/qtbase_ru\.qm$'
  equal "Qt's Russian texts come with" "qt6-translations-l10n" "$(package_of '/qtbase_ru\.qm$')"
  check "the list names a font" listed '\.ttf$'
  check "the list names none of the folder's own files" bash -c '! grep -qF "$1" "$2"' _ "$dir" "$list"
  while IFS=$'\t' read -r package file; do
    case "$package" in '#'*) continue ;; esac
    check "$file of the list is on this system" test -e "$file"
    check "$package of the list is installed here" bash -c \
      'dpkg-query -W -f="\${Status}" "$1" 2>/dev/null | grep -q "install ok installed"' _ "$package"
  done <"$list"
  "$dir/varnek-install" --check >"$tmp/check.log" 2>&1
  equal "--check with every package here" "0" "$?"
  check "--check names no package then" bash -c '! grep -q apt-get "$1"' _ "$tmp/check.log"
  # A library gone from the system: its line names a file that is not there.
  cp "$list" "$tmp/packages.list"
  sed -i 's|/libQt6PrintSupport\.so\.6$|/libQt6PrintSupport-gone.so.6|' "$list"
  "$dir/varnek-install" --check >"$tmp/check.log" 2>&1
  equal "--check with a library missing" "1" "$?"
  equal "--check prints the one missing line" "  sudo apt-get install libqt6printsupport6" \
    "$(grep apt-get "$tmp/check.log")"

  # Registered for a user whose home is a temporary folder.
  export HOME="$tmp/дом"
  unset XDG_DATA_HOME
  mkdir -p "$HOME"
  apps="$HOME/.local/share/applications"
  theme="$HOME/.local/share/icons/hicolor"
  for round in 1 2; do
    "$dir/varnek-install" </dev/null >"$tmp/register.log" 2>&1 || { cat "$tmp/register.log"; fail "varnek-install, run $round"; }
    [ $round -eq 1 ] && cp "$tmp/register.log" "$tmp/register1.log"
  done
  check "varnek-install names the missing package" grep -qxF "  sudo apt-get install libqt6printsupport6" "$tmp/register1.log"
  cp "$tmp/packages.list" "$list"
  check "varnek-install says where the seasons are" grep -qF "$dir/2003.txt" "$tmp/register.log"
  check "the same folder again asks nothing" bash -c '! grep -q "другой папки" "$1"' _ "$tmp/register.log"
  ln -s "$dir" "$tmp/ссылка"
  "$tmp/ссылка/varnek-install" </dev/null >"$tmp/link.log" 2>&1 || fail "varnek-install through a link"
  check "the same folder through a link asks nothing" bash -c '! grep -q "другой папки" "$1"' _ "$tmp/link.log"
  "$dir/varnek-install" </dev/null >"$tmp/link.log" 2>&1 || fail "varnek-install after the link"
  check "nor back from the link" bash -c '! grep -q "другой папки" "$1"' _ "$tmp/link.log"
  equal "folder entry rewritten for where it is" "\"$dir/varnek\"" "$(key "$dir/varnek.desktop" Exec)"
  check "user's entry passes desktop-file-validate" valid_entry "$apps/varnek.desktop"
  equal "user's entry starts the unpacked program" "\"$dir/varnek\"" "$(key "$apps/varnek.desktop" Exec)"
  equal "user's entry uses the theme icon" "varnek" "$(key "$apps/varnek.desktop" Icon)"
  for s in "${sizes[@]}"; do
    equal "theme icon ${s}x${s}" "$s $s" "$(png_size "$theme/${s}x${s}/apps/varnek.png")"
  done

  # --- A new version in a second folder, the first one registered ----------------
  cp "$tmp/changed-2003.txt" "$dir/2003.txt"
  printf 'сезон 2001\r\n' >"$dir/2001.txt"
  second="$tmp/новая версия"
  unpack_second() {
    rm -rf "$second"
    mkdir -p "$second"
    tar xzf "$archive" -C "$second"
    printf 'новый сезон\r\n' >"$second/$name/2002.txt"
  }
  unpack_second
  printf 'н\n' | "$second/$name/varnek-install" >"$tmp/second.log" 2>&1 || { cat "$tmp/second.log"; fail "second folder, no"; }
  check "the second folder says which folder was registered" grep -qF "другой папки: $dir" "$tmp/second.log"
  check "the second folder asks to copy the seasons" grep -qF "Скопировать их в $second/$name?" "$tmp/second.log"
  check "no: the second folder starts on the sample" same_file "$source/data/2003.txt" "$second/$name/2003.txt"
  check "no: 2001.txt is not copied" test ! -e "$second/$name/2001.txt"
  check "no: it says where the seasons stay" grep -qF "остаются в $dir" "$tmp/second.log"
  equal "the entry starts the second folder's program" "\"$second/$name/varnek\"" "$(key "$apps/varnek.desktop" Exec)"

  "$dir/varnek-install" </dev/null >"$tmp/back.log" 2>&1 || { cat "$tmp/back.log"; fail "registering the first folder again"; }
  check "no answer copies nothing back" same_file "$tmp/changed-2003.txt" "$dir/2003.txt"
  check "no answer keeps the first folder's 2002.txt" same_file "$source/data/2002.txt" "$dir/2002.txt"
  unpack_second
  printf 'д\n' | "$second/$name/varnek-install" >"$tmp/second.log" 2>&1 || { cat "$tmp/second.log"; fail "second folder, yes"; }
  check "yes: the changed 2003.txt is copied" same_file "$tmp/changed-2003.txt" "$second/$name/2003.txt"
  check "yes: 2001.txt is copied" grep -q 'сезон 2001' "$second/$name/2001.txt"
  check "yes: the second folder's own 2002.txt is not replaced" grep -q 'новый сезон' "$second/$name/2002.txt"
  check "yes: it says 2002.txt was kept" grep -qF "2002.txt: в $second/$name уже есть свой, не заменён" "$tmp/second.log"
  check "yes: the first folder keeps its seasons" same_file "$tmp/changed-2003.txt" "$dir/2003.txt"
  check "yes: the first folder keeps its 2002.txt" same_file "$source/data/2002.txt" "$dir/2002.txt"
  equal "the second folder's program reads the copied season" "Чемпионат 2003 г. — после этапа Завтрашнего дня" \
    "$("$second/$name/varnek" --print 2>&1 | head -n 1)"
  "$second/$name/varnek-install" --uninstall >/dev/null 2>&1 || fail "uninstalling the second folder"
  rm -f "$dir/2001.txt"
  "$dir/varnek-install" </dev/null >/dev/null 2>&1 || fail "registering the first folder once more"

  # Another folder's uninstall leaves this folder's menu entry alone.
  other="$tmp/другая копия"
  install_into "$other"
  "$other/varnek-install" --uninstall >"$tmp/other.log" 2>&1 || fail "uninstalling another folder"
  check "another folder's uninstall keeps the user's entry" test -f "$apps/varnek.desktop"
  check "another folder's uninstall keeps the theme icons" test -f "$theme/48x48/apps/varnek.png"

  printf 'мой сезон\r\n' >"$dir/2003.txt"
  "$dir/varnek-install" --uninstall >"$tmp/uninstall.log" 2>&1 || { cat "$tmp/uninstall.log"; fail "varnek-install --uninstall"; }
  # The folder's own copy is gone now; the repository's does the second run.
  "$source/packaging/varnek-install" --uninstall "$dir" >"$tmp/uninstall2.log" 2>&1 ||
    { cat "$tmp/uninstall2.log"; fail "second uninstall"; }
  equal "after uninstall only the seasons stay" "$(printf '%s\n' 2002.txt 2003.txt)" "$(layout "$dir")"
  check "uninstall keeps the user's season" grep -q 'мой сезон' "$dir/2003.txt"
  check "uninstall says where the seasons stay" grep -qF "$dir/2003.txt" "$tmp/uninstall.log"
  check "uninstall removes the user's entry" test ! -e "$apps/varnek.desktop"
  for s in "${sizes[@]}"; do
    check "uninstall removes the theme icon ${s}x${s}" test ! -e "$theme/${s}x${s}/apps/varnek.png"
  done

  # A registered folder deleted by hand: uninstalling it still clears the menu.
  install_into "$other"
  "$other/varnek-install" >/dev/null 2>&1 || fail "registering another folder"
  rm -rf "$other"
  "$source/packaging/varnek-install" --uninstall "$other" >/dev/null 2>&1 || fail "uninstalling a deleted folder"
  check "uninstalling a deleted folder removes its entry" test ! -e "$apps/varnek.desktop"
  check "uninstalling a deleted folder removes the icons" test ! -e "$theme/16x16/apps/varnek.png"

}

scripts_checks() {
  # --- scripts/install.sh and scripts/uninstall.sh, into the default folder -----------
  export HOME="$tmp/дом 2"
  mkdir -p "$HOME"
  home_dir="$HOME/.local/share/varnek"
  apps="$HOME/.local/share/applications"
  theme="$HOME/.local/share/icons/hicolor"
  for round in 1 2; do
    VARNEK_BUILD_DIR="$build" "$source/scripts/install.sh" >"$tmp/install.log" 2>&1 ||
      { cat "$tmp/install.log"; fail "scripts/install.sh, run $round"; }
    [ $round -eq 1 ] && cp "$tmp/changed-2003.txt" "$home_dir/2003.txt"
  done
  equal "scripts/install.sh layout" "$(expected_layout | LC_ALL=C sort)" "$(layout "$home_dir")"
  check "scripts/install.sh keeps a changed season" same_file "$tmp/changed-2003.txt" "$home_dir/2003.txt"
  check "scripts/install.sh's program opens its window" window_opens "$home_dir"
  check "scripts/install.sh prints where the seasons are" grep -qF "$home_dir/2003.txt" "$tmp/install.log"
  check "scripts/install.sh's entry passes desktop-file-validate" valid_entry "$apps/varnek.desktop"
  equal "scripts/install.sh's entry" "\"$home_dir/varnek\"" "$(key "$apps/varnek.desktop" Exec)"
  for s in "${sizes[@]}"; do
    equal "scripts/install.sh's icon ${s}x${s}" "$s $s" "$(png_size "$theme/${s}x${s}/apps/varnek.png")"
  done
  for round in 1 2; do
    "$source/scripts/uninstall.sh" >"$tmp/uninstall.log" 2>&1 ||
      { cat "$tmp/uninstall.log"; fail "scripts/uninstall.sh, run $round"; }
    check "scripts/uninstall.sh says where the seasons stay, run $round" grep -qF "$home_dir/2003.txt" "$tmp/uninstall.log"
  done
  equal "after scripts/uninstall.sh" "$(printf '%s\n' 2002.txt 2003.txt)" "$(layout "$home_dir")"
  check "scripts/uninstall.sh keeps the changed season" same_file "$tmp/changed-2003.txt" "$home_dir/2003.txt"
  check "scripts/uninstall.sh removes the entry" test ! -e "$apps/varnek.desktop"
  check "scripts/uninstall.sh removes the icons" test ! -e "$theme/256x256/apps/varnek.png"

}

case "$section" in
  folder) folder_checks ;;
  archive) archive_checks ;;
  scripts) scripts_checks ;;
  *) fail "unknown section $section" ;;
esac

if [ $failures -ne 0 ]; then
  printf '%d check(s) failed\n' "$failures"
  exit 1
fi
echo "all $section checks passed"
