#!/usr/bin/env bash
# Lays out "C:\program files\Trundle\" in a Wine prefix from a Windows build:
# TrundleAgent.exe, the engine as TrundleAgent.dll, the sensor stand-in
# HTCAPI.dll, the settings editor TrundleSettings.exe, the template
# settings.ins, a commented no_process.txt, and the wheel's tools NavWheel.exe
# and navctl.exe.
#   tools/install.sh [BUILD_DIR] [WINEPREFIX]
# BUILD_DIR defaults to build/win, WINEPREFIX to $WINEPREFIX.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/win}
prefix=${2:-${WINEPREFIX:?set WINEPREFIX or pass the prefix}}
# Wine keeps "C:\program files" as "Program Files" on disk.
dest="$prefix/drive_c/Program Files/Trundle"

files=(
  "$build/agent/TrundleAgent.exe:TrundleAgent.exe"
  "$build/engine/Trundle.dll:TrundleAgent.dll"
  "$build/navsensor/HTCAPI.dll:HTCAPI.dll"
  "$build/editor/TrundleSettings.exe:TrundleSettings.exe"
  "$build/agent/settings.ins:settings.ins"
  "$build/agent/no_process.txt:no_process.txt"
  "$build/navsensor/NavWheel.exe:NavWheel.exe"
  "$build/navsensor/navctl.exe:navctl.exe"
)
for f in "${files[@]}"; do
  if [ ! -f "${f%%:*}" ]; then
    echo "install: ${f%%:*} is missing; build first" >&2
    exit 1
  fi
done
mkdir -p "$dest"
for f in "${files[@]}"; do
  cp -f "${f%%:*}" "$dest/${f##*:}"
done
echo "install: Trundle laid out in $dest"
