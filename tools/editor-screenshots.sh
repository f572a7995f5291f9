#!/usr/bin/env bash
# Screenshots of the settings editor under Xvfb: the main window with its
# status bar (notepad in front before it), and the item dialog on a landscape
# (1024x768) and a portrait (600x800) screen.
# Writes docs/screenshots/editor-*.png. Needs the Windows build (build/win).
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TRUNDLE_BUILD:-$root/build}/win
out="$root/docs/screenshots"
mkdir -p "$out"
cmake --build "$build" --target editor_screenshot_driver >/dev/null
driver="$build/tests/editor/editor_screenshot_driver.exe"

# shellcheck source=tools/wine-env.sh
. "$root/tools/wine-env.sh"

# One round on a screen of the given size; names the pictures with suffix.
shoot() {
  local size="$1" suffix="$2" main="$3" fd n=""
  fd=$(mktemp)
  Xvfb -displayfd 1 -screen 0 "${size}x24" -nolisten tcp >"$fd" 2>/dev/null &
  local xvfb=$!
  for _ in $(seq 1 200); do n=$(tr -dc '0-9' <"$fd"); [ -n "$n" ] && break; sleep 0.05; done
  rm -f "$fd"
  TRUNDLE_DISPLAY=":$n" wine_env_start "$build" >/dev/null
  local geometry
  geometry=$(/usr/lib/wine/wine64 "$driver" start | tr -d '\r')
  if [ -n "$main" ]; then
    set -- $(sed -n 1p <<<"$geometry")
    import -display ":$n" -window root -crop "${3}x${4}+${1}+${2}" +repage "$out/editor-main.png"
    # The status bar alone.
    set -- $(sed -n 2p <<<"$geometry")
    import -display ":$n" -window root -crop "${3}x${4}+${1}+${2}" +repage "$out/editor-status.png"
  fi
  geometry=$(/usr/lib/wine/wine64 "$driver" dialog | tr -d '\r')
  set -- $geometry
  import -display ":$n" -window root -crop "${3}x${4}+${1}+${2}" +repage "$out/editor-dialog-$suffix.png"
  wine_env_stop
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
}

shoot 1024x768 landscape main
shoot 600x800 portrait ""
ls -l "$out"/editor-*.png
