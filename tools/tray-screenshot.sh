#!/usr/bin/env bash
# Screenshot of the agent's notification-area menu under Xvfb: installs
# Trundle into the build's Wine prefix, starts the agent beside a test
# notification area and opens the icon's menu. Writes
# docs/screenshots/agent-tray-menu.png. Needs the Windows build (build/win).
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TRUNDLE_BUILD:-$root/build}/win
out="$root/docs/screenshots"
mkdir -p "$out"
cmake --build "$build" --target tray_screenshot_driver TrundleAgent trundle_engine HTCAPI TrundleSettings \
  NavWheel navctl trundle_settings_template >/dev/null
driver="$build/tests/agent/tray_screenshot_driver.exe"

# shellcheck source=tools/wine-env.sh
. "$root/tools/wine-env.sh"
fd=$(mktemp)
Xvfb -displayfd 1 -screen 0 800x600x24 -nolisten tcp >"$fd" 2>/dev/null &
xvfb=$!
n=""
for _ in $(seq 1 200); do n=$(tr -dc '0-9' <"$fd"); [ -n "$n" ] && break; sleep 0.05; done
rm -f "$fd"
TRUNDLE_DISPLAY=":$n" wine_env_start "$build" >/dev/null
"$root/tools/install.sh" "$build" "$WINEPREFIX" >/dev/null

work=$(mktemp -d)
done_file="$work/done"
/usr/lib/wine/wine64 "$driver" "Z:${done_file//\//\\}" >"$work/rect" 2>/dev/null &
driver_pid=$!
for _ in $(seq 1 600); do [ -s "$work/rect" ] && break; sleep 0.05; done
read -r x y w h < <(tr -d '\r' <"$work/rect")
if [ -n "${h:-}" ]; then
  # The menu with a margin of the screen around it.
  m=4
  import -display ":$n" -window root -crop "$((w + 2 * m))x$((h + 2 * m))+$((x - m))+$((y - m))" +repage \
    "$out/agent-tray-menu.png"
else
  echo "tray-screenshot: the menu did not show" >&2
fi
touch "$done_file"
wait "$driver_pid" 2>/dev/null || true
rm -rf "$work"
wine_env_stop
kill "$xvfb" 2>/dev/null || true
wait "$xvfb" 2>/dev/null || true
ls -l "$out/agent-tray-menu.png"
