#!/usr/bin/env bash
# Pictures of the file-open dialog in its three view modes, opened by the
# editor's Import on a sample folder, into docs/screenshots/. Needs the
# Windows build (tools/test.sh, or TRUNDLE_ONLY=wine tools/test.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TRUNDLE_BUILD:-$root/build}/win
out="$root/docs/screenshots"
mkdir -p "$out"
# shellcheck source=tools/presets.sh
. "$root/tools/presets.sh"
configure_and_build win "$build" fileopen_screenshot_driver || { show_build_logs "$build"; exit 1; }
driver="$build/tests/fileopen/fileopen_screenshot_driver.exe"

# shellcheck source=tools/wine-env.sh
. "$root/tools/wine-env.sh"
trap wine_env_stop EXIT
# A prefix of its own, so that C:\ holds only the sample folder.
wine_env_start "$build/screenshot-env"

coproc DRIVER { cd "$WINEPREFIX/drive_c" && exec "$root/tools/wine-exec.sh" "$driver"; }
driver_pid=$DRIVER_PID
while read -r -t 60 word mode geometry <&"${DRIVER[0]}"; do
  [ "$word" = READY ] || continue
  geometry=${geometry%$'\r'}
  import -display "$DISPLAY" -window root -crop "$geometry" +repage "$out/fileopen-$mode.png"
  echo "fileopen-$mode.png"
  echo next >&"${DRIVER[1]}"
done
wait "$driver_pid" || true
