#!/usr/bin/env bash
# Stress run of the agent's hook moves under Wine, not part of the tests:
# builds the Windows tree and runs stress_hook_moves, which moves the
# engine's hook between busy programs and counts the moves, the failed
# moves and the programs that froze.
#   tools/stress-hook-moves.sh [moves]   default 10000
#   TRUNDLE_BUILD  build folder (default: build/ in the checkout)
#   TRUNDLE_JOBS   parallel build jobs (default 4)
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${TRUNDLE_BUILD:-$root/build}
jobs=${TRUNDLE_JOBS:-4}
"$root/tools/setup.sh" || exit 1

# shellcheck source=tools/presets.sh
. "$root/tools/presets.sh"
configure_and_build win "$build/win" stress_hook_moves || { show_build_logs "$build/win"; exit 1; }

# shellcheck source=tools/wine-env.sh
. "$root/tools/wine-env.sh"
trap wine_env_stop EXIT
wine_env_start "$build/win" || exit 1
"$root/tools/wine-exec.sh" "$build/win/tests/agent/stress_hook_moves.exe" "${1:-10000}"
