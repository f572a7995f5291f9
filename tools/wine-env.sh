# Sourced by the harness: starts a private Xvfb and a persistent wineserver for
# one Wine prefix under the build folder and stops exactly those on exit.
#   TRUNDLE_WINE_BUILD  the Windows build folder (the prefix lives inside it)
#   TRUNDLE_XVFB_SCREEN the private display's screen (default 1024x768x24)

# Where tools/install.sh and the installer lay Trundle out in a prefix: Wine
# keeps "C:\program files" as "Program Files" on disk.
wine_install_dir() { echo "$1/drive_c/Program Files/Trundle"; }

# With 32-bit Wine installed (wine32:i386), a win64 prefix runs 32-bit programs
# too, from its syswow64 folder; a prefix made before that has none and is
# made anew.
wine_prefix_ready() {
  [ -f "$WINEPREFIX/.trundle-ready" ] || return 1
  [ ! -x /usr/lib/wine/wine ] || [ -f "$WINEPREFIX/drive_c/windows/syswow64/kernel32.dll" ]
}

wine_env_start() {
  local build="$1"
  export WINEPREFIX="$build/wineprefix"
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  export WINEARCH=win64
  unset WINELOADER WINESERVER

  # A display of our own, unless one was asked for; Xvfb picks a free number.
  if [ -z "${TRUNDLE_DISPLAY:-}" ]; then
    local fdfile i n=""
    fdfile=$(mktemp)
    Xvfb -displayfd 1 -screen 0 "${TRUNDLE_XVFB_SCREEN:-1024x768x24}" -nolisten tcp >"$fdfile" 2>/dev/null &
    TRUNDLE_XVFB_PID=$!
    for i in $(seq 1 200); do
      n=$(tr -dc '0-9' <"$fdfile")
      [ -n "$n" ] && break
      sleep 0.05
    done
    rm -f "$fdfile"
    if [ -z "$n" ]; then
      echo "wine: Xvfb did not start" >&2
      return 1
    fi
    export DISPLAY=":$n"
  else
    export DISPLAY="$TRUNDLE_DISPLAY"
  fi

  TRUNDLE_WINESERVER_STARTED=1
  if [ -f "$WINEPREFIX/.trundle-ready" ] && ! wine_prefix_ready; then
    echo "wine: $WINEPREFIX has no 32-bit system; making it anew"
    rm -rf "${WINEPREFIX:?}"
  fi
  mkdir -p "$WINEPREFIX"
  if ! wine_prefix_ready; then
    # A session of its own, ended before the tests' server starts: programs
    # of the session that made the prefix stay slow to start for minutes.
    echo "wine: preparing prefix $WINEPREFIX"
    wineboot -i >/dev/null 2>&1 || true
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
    mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
    cp -n /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
    timeout 60 wineserver -w || wineserver -k
    touch "$WINEPREFIX/.trundle-ready"
  fi
  wineserver -p
  # Start Wine's own resident processes now, away from the callers' pipes:
  # started by a test, they would hold its output open and CTest would wait.
  /usr/lib/wine/wine64 cmd.exe /c exit </dev/null >/dev/null 2>&1 || true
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
