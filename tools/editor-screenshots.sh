#!/usr/bin/env bash
# Screenshots of the settings editor under Xvfb: the main window with its
# status bar (notepad in front before it), and the item dialog on a landscape
# (1024x768) and a portrait (600x800) screen.
# Writes docs/screenshots/editor-*.png. Needs the Windows build (build/win).
set -uo pipefail
# shellcheck source=tools/screenshot-setup.sh
. "$(dirname "$0")/screenshot-setup.sh" editor_screenshot_driver
driver="$build/tests/editor/editor_screenshot_driver.exe"
wine="$root/tools/wine-exec.sh"
unset TRUNDLE_DISPLAY

# Saves the screen's rectangle "x y w h", as the driver prints it, as FILE.
save_rect() {
  local x y w h
  read -r x y w h <<<"$1"
  save_screen_part "${w}x${h}+${x}+${y}" "$2"
}

# One round on a screen of the given size; names the pictures with suffix.
shoot() {
  local size="$1" suffix="$2" main="$3"
  TRUNDLE_XVFB_SCREEN="${size}x24" wine_env_start "$build" >/dev/null
  local geometry
  geometry=$("$wine" "$driver" start | tr -d '\r')
  if [ -n "$main" ]; then
    save_rect "$(sed -n 1p <<<"$geometry")" "$out/editor-main.png"
    # The status bar alone.
    save_rect "$(sed -n 2p <<<"$geometry")" "$out/editor-status.png"
  fi
  geometry=$("$wine" "$driver" dialog | tr -d '\r')
  save_rect "$geometry" "$out/editor-dialog-$suffix.png"
  wine_env_stop
}

shoot 1024x768 landscape main
shoot 600x800 portrait ""
ls -l "$out"/editor-*.png
