#!/usr/bin/env bash
# Runs one Windows program under the harness's Wine prefix and display.
# CTest uses this as the cross-compiling emulator; the environment comes from
# tools/wine-env.sh (sourced by tools/test.sh).
if [ -z "${WINEPREFIX:-}" ] || [ -z "${DISPLAY:-}" ]; then
  echo "wine-exec: WINEPREFIX and DISPLAY are not set; run through tools/test.sh" >&2
  exit 125
fi
exec /usr/lib/wine/wine64 "$@"
