#!/usr/bin/env bash
# Runs Trundle on a fresh machine: installs what is missing, builds the
# Windows programs, installs them into a Wine prefix of their own
# (build/run/wineprefix) and starts the agent and the on-screen wheel in front
# of Wine's notepad with a long text.
#   With $DISPLAY set: on your display. Drag around the wheel's ring to
#   scroll, press and hold a side or the centre for the arrow keys and Enter,
#   right-click the wheel to close it. Close notepad (or press Ctrl-C) to stop.
#   Without a display (or with TRUNDLE_TOUR=1): a short scripted tour on a
#   private Xvfb display that turns and touches the wheel through its control
#   channel, prints what notepad shows and saves screenshots into a folder it
#   names.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TRUNDLE_BUILD:-$root/build}
win="$build/win"

"$root/tools/setup.sh"

echo "== building the Windows programs"
# shellcheck source=tools/presets.sh
. "$root/tools/presets.sh"
# The 32-bit helper and engine first: the install list takes them from there.
configure_and_build win-i686 "$build/win-i686" TrundleHelper32 ||
  { show_build_logs "$build/win-i686"; exit 1; }
configure_and_build win "$win" trundle_install_files TrundleProbe || { show_build_logs "$win"; exit 1; }

tour=${TRUNDLE_TOUR:-}
if [ -z "${DISPLAY:-}" ]; then
  tour=1
fi
# shellcheck source=tools/wine-env.sh
. "$root/tools/wine-env.sh"
if [ -z "$tour" ]; then
  export TRUNDLE_DISPLAY="$DISPLAY"
else
  unset TRUNDLE_DISPLAY
fi
mkdir -p "$build/run"
trap wine_env_stop EXIT
trap 'exit 130' INT TERM
wine_env_start "$build/run"

"$root/tools/install.sh" "$win" "$WINEPREFIX"
dest='C:\program files\Trundle'
wine="$root/tools/wine-exec.sh"

# A long text for notepad.
text="$WINEPREFIX/drive_c/trundle-tour.txt"
{
  echo "Trundle: turn the wheel to scroll this text by lines."
  echo "Touch the wheel's sides for the arrow keys (the caret moves), the centre for Enter."
  echo
  for i in $(seq 1 300); do
    printf 'Line %03d  The quick brown fox jumps over the lazy dog, turning the wheel once more.\n' "$i"
  done
} | sed 's/$/\r/' >"$text"

probe() { "$wine" "$win/agent/TrundleProbe.exe" "$@" 2>/dev/null | tr -d '\r'; }
navctl() { "$wine" "$win/navsensor/navctl.exe" "$@" 2>/dev/null | tr -d '\r'; }

echo "== starting TrundleAgent, the wheel and notepad on $DISPLAY"
(cd "$(wine_install_dir "$WINEPREFIX")" && exec "$wine" "$dest\\TrundleAgent.exe" </dev/null >/dev/null 2>&1) &
"$wine" "$dest\\NavWheel.exe" </dev/null >/dev/null 2>&1 &
"$wine" notepad.exe 'C:\trundle-tour.txt' </dev/null >/dev/null 2>&1 &
notepad_pid=$!

# Waits (up to 15 s) until the agent has registered notepad with the sensor.
armed=""
for _ in $(seq 1 75); do
  if probe front | grep -q ' Notepad ' && navctl status | grep -q 'modes 4 5'; then
    armed=1
    break
  fi
  sleep 0.2
done
if [ -z "$armed" ]; then
  echo "Trundle did not hook notepad; status: $(navctl status)" >&2
  exit 1
fi

if [ -z "$tour" ]; then
  echo "Trundle runs: drag around the wheel (bottom right) to scroll notepad."
  echo "To edit the rules, in another terminal:"
  echo "  cd '$(wine_install_dir "$WINEPREFIX")' && WINEPREFIX='$WINEPREFIX' /usr/lib/wine/wine64 TrundleSettings.exe"
  echo "Close notepad or press Ctrl-C to stop."
  wait "$notepad_pid" || true
  exit 0
fi

shots="$build/tour-$(date +%Y%m%d-%H%M%S)"
mkdir -p "$shots"
n=0
shot() {
  n=$((n + 1))
  local file
  file="$shots/$(printf '%02d' "$n")-$1.png"
  sleep 0.3
  import -display "$DISPLAY" -window root "$file"
}
show() { echo "   first visible line $(probe firstline) (\"$(probe text "$(probe firstline)")\"), caret at $(probe caret)"; }

echo "== the tour"
echo "in front: $(probe front)"
echo "sensor:   $(navctl status)"
show
shot start
echo "-- turn the wheel 12 steps clockwise: $(navctl turn 12)"
sleep 0.3; show
shot turned-12
echo "-- turn it 5 steps back: $(navctl turn -5)"
sleep 0.3; show
shot turned-back-5
for side in "65 bottom (down arrow)" "46 right (right arrow)" "46 right (right arrow)"; do
  echo "-- touch the wheel at ${side#* }: $(navctl press "${side%% *}") $(navctl release)"
done
sleep 0.3; show
shot touched
echo
echo "Trundle tour: screenshots in $shots"
