# shellcheck shell=bash
# Sourced by the screenshot scripts with the targets they need:
#   . tools/screenshot-setup.sh TARGET...
# sets root (the checkout), build (its Windows build folder) and out
# (docs/screenshots/), builds the targets there (or shows the build logs and
# exits) and sources tools/wine-env.sh.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${TRUNDLE_BUILD:-$root/build}/win
out="$root/docs/screenshots"
mkdir -p "$out"
# shellcheck source=tools/presets.sh
. "$root/tools/presets.sh"
configure_and_build win "$build" "$@" || { show_build_logs "$build"; exit 1; }
# shellcheck source=tools/wine-env.sh
. "$root/tools/wine-env.sh"

# Saves the part GEOMETRY (WxH+X+Y) of the Wine display as FILE.
save_screen_part() {
  import -display "$DISPLAY" -window root -crop "$1" +repage "$2"
}
