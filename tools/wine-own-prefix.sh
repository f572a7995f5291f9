# Sourced by the tests that need a Wine prefix of their own (the installer's,
# the 144 DPI one): a fresh copy of a prefix made once per build folder, with
# its own wineserver and Xvfb display, so that nothing they change reaches the
# harness's prefix or the tests running beside them.
#   own_prefix_start BUILD_DIR NAME [LOGPIXELS]   sets WINEPREFIX and DISPLAY;
#     LOGPIXELS sets the prefix's DPI, which Wine reads as each program starts
#   own_prefix_stop                 removes the copy unless TRUNDLE_KEEP_PREFIX is set
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=tools/wine-env.sh
. "$root/tools/wine-env.sh"

own_prefix_start() {
  local base="$1/own-prefix" name="$2" dpi="${3:-}"
  unset TRUNDLE_DISPLAY
  mkdir -p "$base"
  # The first test to get here makes the pristine prefix; the others wait.
  (
    flock 9
    if ! WINEPREFIX="$base/pristine/wineprefix" wine_prefix_ready; then
      wine_env_start "$base/pristine" >/dev/null && wine_env_stop
    fi
  ) 9>"$base/pristine.lock"
  TRUNDLE_OWN_PREFIX_COPY="$base/$name"
  rm -rf "${TRUNDLE_OWN_PREFIX_COPY:?}"
  mkdir -p "$base/$name"
  cp -a "$base/pristine/wineprefix" "$base/$name/wineprefix"
  wine_env_start "$base/$name" || return 1
  if [ -n "$dpi" ]; then
    "$root/tools/wine-exec.sh" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  fi
  # Start-menu shortcuts stay in the prefix, not in the Linux desktop's menus.
  export WINEDLLOVERRIDES="mscoree,mshtml=,winemenubuilder.exe=d"
}

# Stops the prefix's server and display and removes the copy (some 700 MB).
own_prefix_stop() {
  wine_env_stop
  if [ -n "${TRUNDLE_OWN_PREFIX_COPY:-}" ] && [ -z "${TRUNDLE_KEEP_PREFIX:-}" ]; then
    rm -rf "${TRUNDLE_OWN_PREFIX_COPY:?}"
  fi
}
