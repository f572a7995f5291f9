#!/usr/bin/env bash
# Builds optimised native and Windows trees and runs every benchmark; each
# prints its own ratios against a baseline measured in the same run, one
# "goal ..." line per goal (tests/support/BenchGoal.h: the median and p90, the
# rounds and the failed ones, the baseline, the goal, "met" or "missed"). The
# goal lines are gathered at the end and kept in bench-goals.txt in the build
# folder; the script exits non-zero when a goal is missed or a benchmark fails.
#   TRUNDLE_BUILD       build folder (default: build/ in the checkout)
#   TRUNDLE_JOBS        parallel build jobs (default 4)
#   TRUNDLE_BENCH_LONG  set to 1 for more rounds and longer idle measurements
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${TRUNDLE_BUILD:-$root/build}
jobs=${TRUNDLE_JOBS:-4}
results=$(mktemp)
"$root/tools/setup.sh" || exit 1

status=0
# shellcheck source=tools/presets.sh
. "$root/tools/presets.sh"
configure_and_build bench-native "$build/bench-native" || { echo "native build failed"; exit 1; }
configure_and_build win "$build/win" || { echo "windows build failed"; exit 1; }

while read -r b; do
  [ -n "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" | tee -a "$results" || status=1
done <"$build/bench-native/benchmarks.txt"

# shellcheck source=tools/wine-env.sh
. "$root/tools/wine-env.sh"
trap wine_env_stop EXIT
wine_env_start "$build/win"
while read -r b; do
  [ -n "$b" ] || continue
  echo "== $(basename "$b") (Wine)"
  "$root/tools/wine-exec.sh" "$b" | tee -a "$results" || status=1
done <"$build/win/benchmarks.txt"

echo
echo "== goals"
grep -a '^goal ' "$results" | tr -d '\r' >"$build/bench-goals.txt"
cat "$build/bench-goals.txt"
met=$(grep -c ': met$' "$build/bench-goals.txt")
missed=$(grep -c ': missed$' "$build/bench-goals.txt")
echo "Goals: $met met, $missed missed"
[ "$missed" -eq 0 ] || status=1
[ $status -eq 0 ] || echo "bench: a goal was missed or a benchmark failed"
rm -f "$results"
exit $status
