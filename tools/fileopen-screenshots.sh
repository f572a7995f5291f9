#!/usr/bin/env bash
# Pictures of the file-open dialog in its three view modes, opened by the
# editor's Import on a sample folder, into docs/screenshots/. Needs the
# Windows build (tools/test.sh, or TRUNDLE_ONLY=wine tools/test.sh).
set -euo pipefail
# shellcheck source=tools/screenshot-setup.sh
. "$(dirname "$0")/screenshot-setup.sh" fileopen_screenshot_driver
driver="$build/tests/fileopen/fileopen_screenshot_driver.exe"
trap wine_env_stop EXIT
# A prefix of its own, so that C:\ holds only the sample folder.
wine_env_start "$build/screenshot-env"

coproc DRIVER { cd "$WINEPREFIX/drive_c" && exec "$root/tools/wine-exec.sh" "$driver"; }
driver_pid=$DRIVER_PID
while read -r -t 60 word mode geometry <&"${DRIVER[0]}"; do
  [ "$word" = READY ] || continue
  geometry=${geometry%$'\r'}
  save_screen_part "$geometry" "$out/fileopen-$mode.png"
  echo "fileopen-$mode.png"
  echo next >&"${DRIVER[1]}"
done
wait "$driver_pid" || true
