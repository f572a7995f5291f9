#!/usr/bin/env bash
# The chooser's colours and fit, in a Wine prefix of its own at 144 DPI on a
# screen lower than the chooser at that scale (Wine's work area is the whole
# screen under Xvfb).
#   chooser-look-tests.sh BUILD_DIR TEST_EXE
set -uo pipefail
build="$1" tests="$2"
. "$(dirname "$0")/../../tools/wine-own-prefix.sh"
trap own_prefix_stop EXIT
export TRUNDLE_XVFB_SCREEN=1280x960x24
own_prefix_start "$build" chooser-look 144 || exit 1
"$(dirname "$0")/../../tools/wine-exec.sh" "$tests"
