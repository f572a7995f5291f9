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
# shellcheck source=tools/presets.sh
. "$root/tools/presets.sh"
configure_and_build win "$build" editor_screenshot_driver || { show_build_logs "$build"; exit 1; }
driver="$build/tests/editor/editor_screenshot_driver.exe"
wine="$root/tools/wine-exec.sh"

# shellcheck source=tools/wine-env.sh
. "$root/tools/wine-env.sh"
unset TRUNDLE_DISPLAY

# One round on a screen of the given size; names the pictures with suffix.
shoot() {
  local size="$1" suffix="$2" main="$3"
  TRUNDLE_XVFB_SCREEN="${size}x24" wine_env_start "$build" >/dev/null
  local geometry
  geometry=$("$wine" "$driver" start | tr -d '\r')
  if [ -n "$main" ]; then
    set -- $(sed -n 1p <<<"$geometry")
    import -display "$DISPLAY" -window root -crop "${3}x${4}+${1}+${2}" +repage "$out/editor-main.png"
    # The status bar alone.
    set -- $(sed -n 2p <<<"$geometry")
    import -display "$DISPLAY" -window root -crop "${3}x${4}+${1}+${2}" +repage "$out/editor-status.png"
  fi
  geometry=$("$wine" "$driver" dialog | tr -d '\r')
  set -- $geometry
  import -display "$DISPLAY" -window root -crop "${3}x${4}+${1}+${2}" +repage "$out/editor-dialog-$suffix.png"
  wine_env_stop
}

shoot 1024x768 landscape main
shoot 600x800 portrait ""
ls -l "$out"/editor-*.png
