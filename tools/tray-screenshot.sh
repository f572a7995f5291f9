#!/usr/bin/env bash
# Screenshot of the agent's notification-area menu under Xvfb: installs
# Trundle into the build's Wine prefix, starts the agent beside a test
# notification area and opens the icon's menu. Writes
# docs/screenshots/agent-tray-menu.png. Needs the Windows build (build/win).
set -uo pipefail
# shellcheck source=tools/screenshot-setup.sh
. "$(dirname "$0")/screenshot-setup.sh" tray_screenshot_driver trundle_install_files
driver="$build/tests/agent/tray_screenshot_driver.exe"
unset TRUNDLE_DISPLAY
TRUNDLE_XVFB_SCREEN=800x600x24 wine_env_start "$build" >/dev/null
"$root/tools/install.sh" "$build" "$WINEPREFIX" >/dev/null

work=$(mktemp -d)
done_file="$work/done"
"$root/tools/wine-exec.sh" "$driver" "Z:${done_file//\//\\}" >"$work/rect" 2>/dev/null &
driver_pid=$!
for _ in $(seq 1 600); do [ -s "$work/rect" ] && break; sleep 0.05; done
read -r x y w h < <(tr -d '\r' <"$work/rect")
if [ -n "${h:-}" ]; then
  # The menu with a margin of the screen around it.
  m=4
  save_screen_part "$((w + 2 * m))x$((h + 2 * m))+$((x - m))+$((y - m))" "$out/agent-tray-menu.png"
else
  echo "tray-screenshot: the menu did not show" >&2
fi
touch "$done_file"
wait "$driver_pid" 2>/dev/null || true
rm -rf "$work"
wine_env_stop
ls -l "$out/agent-tray-menu.png"
