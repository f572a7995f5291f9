#!/usr/bin/env bash
# Lays out "C:\program files\Trundle\" in a Wine prefix from a Windows build,
# with the files the installer installs: the build writes their list
# (install-files.txt, from installer/InstallFiles.txt). A file marked "keep"
# (the exclusion list) is left as it is where one is already there.
#   tools/install.sh [BUILD_DIR] [WINEPREFIX]
# BUILD_DIR defaults to build/win, WINEPREFIX to $WINEPREFIX.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/win}
prefix=${2:-${WINEPREFIX:?set WINEPREFIX or pass the prefix}}
# shellcheck source=tools/wine-env.sh
. "$root/tools/wine-env.sh"
dest=$(wine_install_dir "$prefix")
list="$build/install-files.txt"

if [ ! -f "$list" ]; then
  echo "install: $list is missing; configure and build first" >&2
  exit 1
fi
names=() sources=() keeps=()
while IFS=$'\t' read -r name source keep; do
  [ -n "$name" ] || continue
  if [ ! -f "$source" ]; then
    echo "install: $source is missing; build first" >&2
    exit 1
  fi
  names+=("$name") sources+=("$source") keeps+=("$keep")
done <"$list"
mkdir -p "$dest"
for i in "${!names[@]}"; do
  if [ "${keeps[$i]}" = keep ] && [ -f "$dest/${names[$i]}" ]; then
    continue
  fi
  cp -f "${sources[$i]}" "$dest/${names[$i]}"
done
echo "install: Trundle laid out in $dest"
