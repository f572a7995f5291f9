# Sourced by the harness: starts a private Xvfb and a persistent wineserver for
# one Wine prefix under the build folder and stops exactly those on exit.
#   TRUNDLE_WINE_BUILD  the Windows build folder (the prefix lives inside it)

wine_prefix_ready() { [ -f "$WINEPREFIX/.trundle-ready" ]; }

wine_env_start() {
  local build="$1"
  export WINEPREFIX="$build/wineprefix"
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  export WINEARCH=win64
  unset WINELOADER WINESERVER

  # A display of our own, unless one was asked for.
  if [ -z "${TRUNDLE_DISPLAY:-}" ]; then
    local n
    for n in $(seq 90 140); do
      if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
        break
      fi
    done
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    TRUNDLE_XVFB_PID=$!
    export DISPLAY=":$n"
    local i
    for i in $(seq 1 100); do
      [ -e "/tmp/.X11-unix/X$n" ] && break
      sleep 0.05
    done
  else
    export DISPLAY="$TRUNDLE_DISPLAY"
  fi

  mkdir -p "$WINEPREFIX"
  wineserver -p
  TRUNDLE_WINESERVER_STARTED=1
  if ! wine_prefix_ready; then
    echo "wine: preparing prefix $WINEPREFIX"
    wineboot -i >/dev/null 2>&1 || true
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
    mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
    cp -n /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
    touch "$WINEPREFIX/.trundle-ready"
  fi
}

wine_env_stop() {
  if [ -n "${TRUNDLE_WINESERVER_STARTED:-}" ]; then
    wineserver -k >/dev/null 2>&1 || true
    TRUNDLE_WINESERVER_STARTED=
  fi
  if [ -n "${TRUNDLE_XVFB_PID:-}" ]; then
    kill "$TRUNDLE_XVFB_PID" 2>/dev/null || true
    wait "$TRUNDLE_XVFB_PID" 2>/dev/null || true
    TRUNDLE_XVFB_PID=
  fi
}
