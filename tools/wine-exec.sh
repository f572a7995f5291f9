#!/usr/bin/env bash
# Runs one Windows program under the harness's Wine prefix and display.
# CTest uses this as the cross-compiling emulator; the environment comes from
# tools/wine-env.sh (sourced by tools/test.sh).
#   TRUNDLE_WINE_START_RETRIES  how often a program that ended at once, failing
#                               and printing nothing (Wine did not start it),
#                               is started again (the test command sets 2)
if [ -z "${WINEPREFIX:-}" ] || [ -z "${DISPLAY:-}" ]; then
  echo "wine-exec: WINEPREFIX and DISPLAY are not set; run through tools/test.sh" >&2
  exit 125
fi
retries=${TRUNDLE_WINE_START_RETRIES:-0}
[ "$retries" -gt 0 ] 2>/dev/null || exec /usr/lib/wine/wine64 "$@"

# A test program always prints (GoogleTest's first line at least), so a run
# that failed within a second without a byte of output never started.
out=$(mktemp)
trap 'rm -f "$out"' EXIT
for ((try = 0; ; try++)); do
  started=$(date +%s%N)
  /usr/lib/wine/wine64 "$@" >"$out" 2>&1
  rc=$?
  elapsed_ms=$((($(date +%s%N) - started) / 1000000))
  if [ "$rc" -ne 0 ] && [ ! -s "$out" ] && [ "$elapsed_ms" -lt 1000 ] && [ "$try" -lt "$retries" ]; then
    echo "wine-exec: $1 ended at once with $rc and printed nothing; starting it again" >&2
    continue
  fi
  cat "$out"
  exit "$rc"
done
