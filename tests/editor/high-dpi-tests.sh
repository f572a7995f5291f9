#!/usr/bin/env bash
# The editor's dialogs at 144 DPI (Wine's LogPixels), in a prefix of its own
# with a screen large enough for the scaled file-open dialog.
#   high-dpi-tests.sh BUILD_DIR TEST_EXE
set -uo pipefail
build="$1" tests="$2"
. "$(dirname "$0")/../../tools/wine-own-prefix.sh"
trap own_prefix_stop EXIT
export TRUNDLE_XVFB_SCREEN=1600x1200x24
own_prefix_start "$build" high-dpi 144 || exit 1
"$(dirname "$0")/../../tools/wine-exec.sh" "$tests"
