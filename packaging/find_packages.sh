#!/usr/bin/env bash
# Writes the list of Debian packages the installed program needs, found
# from the built files themselves: every library that `ldd` reports for
# them, the system files they load at run time (the platform plugin, Qt's
# Russian texts, the font), each mapped to its package by `dpkg -S`.
#
#   find_packages.sh LIST FILE... [--fonts FAMILY...]
#
# FILEs inside LIST's folder are the program's own: their libraries are
# listed, they are not. Other FILEs are listed too. Of the FAMILYs, the
# first that fontconfig knows stands for the font (as the windows choose it).
#
# Each line of LIST is "PACKAGE<TAB>FILE": the file must exist for the
# windows to open, and PACKAGE brings it. PACKAGE is the package that owns
# the file, or the listed package that depends on that one, so that the
# packages named, taken together, form one short `apt-get install` line.
# Without dpkg (not a Debian system) no list is written.
set -euo pipefail

list=$1
shift
own_dir="$(cd "$(dirname "$list")" && pwd)"
files=()
families=()
while [ $# -gt 0 ]; do
  if [ "$1" = --fonts ]; then
    shift
    families=("$@")
    break
  fi
  files+=("$1")
  shift
done

if ! command -v dpkg-query >/dev/null 2>&1; then
  rm -f "$list"
  echo "find_packages: no dpkg here, so no list of packages" >&2
  exit 0
fi

for family in "${families[@]}"; do
  font="$(fc-list ":family=$family:style=Regular" file 2>/dev/null | sed 's/: *$//' | LC_ALL=C sort | head -n 1)"
  if [ -n "$font" ]; then
    files+=("$font")
    break
  fi
done

needed=()
for f in "${files[@]}"; do
  [ -e "$f" ] || { echo "find_packages: no file $f" >&2; exit 1; }
  case "$(cd "$(dirname "$f")" && pwd)/" in
    "$own_dir"/*) ;;
    *) needed+=("$f") ;;
  esac
  if head -c 4 "$f" | grep -q $'^\x7fELF'; then
    # The folder's own libraries (the core) come with it, in no package.
    while IFS= read -r lib; do
      case "$lib" in "$own_dir"/*) ;; *) needed+=("$lib") ;; esac
    done < <(ldd "$f" | sed -n 's/.*=> \(\/[^ ]*\) .*/\1/p')
  fi
done

# dpkg knows each file by the path its package holds, which on a merged
# /usr may be the other of /lib/x and /usr/lib/x.
candidates() {
  local f=$1
  printf '%s\n' "$f"
  case "$f" in
    /usr/*) printf '%s\n' "${f#/usr}" ;;
    *) printf '%s\n' "/usr$f" ;;
  esac
}
declare -A owner=()
mapfile -t wanted < <(printf '%s\n' "${needed[@]}" | LC_ALL=C sort -u)
mapfile -t asked < <(for f in "${wanted[@]}"; do candidates "$f"; done)
# One query for all: dpkg-query is slow to start. Its answer lines are
# "package[:arch][, package...]: path"; paths it does not know go unsaid.
while IFS= read -r line; do
  case "$line" in "diversion by "*) continue ;; esac
  pkg="${line%%: *}"
  pkg="${pkg%%,*}"
  owner["${line#*: }"]="${pkg%%:*}"
done < <(dpkg-query -S "${asked[@]}" 2>/dev/null || true)
declare -A found=()
for f in "${wanted[@]}"; do
  for c in $(candidates "$f"); do
    if [ -n "${owner["$c"]:-}" ]; then
      found["$c"]="${owner["$c"]}"
      continue 2
    fi
  done
  echo "find_packages: no package holds $f; left out" >&2
done

# Each owner's dependencies, through every installed package; of
# alternatives ("a | b") only the first, which apt picks.
printf '%s\n' "${!found[@]}" | LC_ALL=C sort | while IFS= read -r f; do
  printf '%s\t%s\n' "${found[$f]}" "$f"
done >"$list.files"
dpkg-query -W -f='${Package}\t${Pre-Depends}, ${Depends}\n' >"$list.depends"
awk -F'\t' '
  FILENAME == ARGV[1] {
    n = split($2, groups, ",")
    for (i = 1; i <= n; i++) {
      dep = groups[i]
      sub(/\|.*/, "", dep)
      sub(/\(.*/, "", dep)
      gsub(/[ \t]/, "", dep)
      sub(/:.*/, "", dep)
      if (dep != "") depends[$1] = depends[$1] " " dep
    }
    next
  }
  { file_owner[$2] = $1; if (!($1 in seen)) { seen[$1] = 1; owners[++count] = $1 } }
  function close_over(p, root,   parts, k, n) {
    if ((root SUBSEP p) in reach) return
    reach[root, p] = 1
    n = split(depends[p], parts, " ")
    for (k = 1; k <= n; k++) close_over(parts[k], root)
  }
  END {
    for (i = 1; i <= count; i++) close_over(owners[i], owners[i])
    # Fewest packages: an owner that another owner brings along is left
    # out, the one with the most dependencies kept first.
    for (i = 1; i <= count; i++) for (p in depends) if ((owners[i] SUBSEP p) in reach) size[owners[i]]++
    for (i = 1; i <= count; i++) order[i] = owners[i]
    for (i = 2; i <= count; i++) {
      v = order[i]
      for (j = i - 1; j >= 1 && (size[order[j]] < size[v] || (size[order[j]] == size[v] && order[j] > v)); j--)
        order[j + 1] = order[j]
      order[j + 1] = v
    }
    kept_count = 0
    for (i = 1; i <= count; i++) {
      covered = 0
      for (k = 1; k <= kept_count; k++) if ((kept[k] SUBSEP order[i]) in reach) covered = 1
      if (!covered) kept[++kept_count] = order[i]
    }
    for (f in file_owner) {
      brings = file_owner[f]
      for (k = 1; k <= kept_count; k++) if ((kept[k] SUBSEP file_owner[f]) in reach) { brings = kept[k]; break }
      print brings "\t" f
    }
  }
' "$list.depends" "$list.files" | LC_ALL=C sort >"$list.new"
rm -f "$list.files" "$list.depends"
{
  printf '# Пакеты Debian и Ubuntu, без которых окно программы не откроется, и файлы,\n'
  printf '# по которым varnek-install проверяет, что они есть: ПАКЕТ<tab>ФАЙЛ\n'
  cat "$list.new"
} >"$list"
rm -f "$list.new"
