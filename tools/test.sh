#!/usr/bin/env bash
# Checks the sources' format, then builds and runs every test: the portable
# core natively (ASan+UBSan), the fuzzers for a short fixed time, and the
# Windows programs and tests under Wine on a private Xvfb display and Wine
# prefix: the 64-bit build's, then the 32-bit build's (build/win-i686) in the
# same prefix.
#   TRUNDLE_BUILD         build folder (default: build/ in the checkout)
#   TRUNDLE_FUZZ_SECONDS  time per fuzzer (default 15)
#   TRUNDLE_ONLY          format | native | fuzz | wine: run one stage alone
#   TRUNDLE_DISPLAY       use this X display instead of starting Xvfb
#   TRUNDLE_JOBS          parallel build and test jobs (default: nproc)
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${TRUNDLE_BUILD:-$root/build}
jobs=${TRUNDLE_JOBS:-$(nproc)}
fuzz_seconds=${TRUNDLE_FUZZ_SECONDS:-15}
only=${TRUNDLE_ONLY:-}

"$root/tools/setup.sh" || { echo "setup failed"; exit 1; }

total_pass=0
total_fail=0
failed_stages=()
log="$build/test-logs"
mkdir -p "$log"

# Shows a ctest run's failures and summary from its log, and adds its counts
# to the totals.
count_ctest() {
  local stage="$1" out="$2"
  local line pass fail all
  grep -E '(Failed|Timeout|Exception|\*\*\*)' "$out" | grep -v '^ *[0-9]*% tests' | head -n 40
  tail -n 3 "$out"
  line=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$out" | tail -n 1)
  if [ -z "$line" ]; then
    if grep -q 'No tests were found' "$out"; then
      return 0
    fi
    failed_stages+=("$stage")
    return 0
  fi
  fail=$(sed -E 's/.*tests passed, ([0-9]+) tests? failed.*/\1/' <<<"$line")
  all=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$line")
  pass=$((all - fail))
  total_pass=$((total_pass + pass))
  total_fail=$((total_fail + fail))
  [ "$fail" -eq 0 ] || failed_stages+=("$stage")
}

# shellcheck source=tools/presets.sh
. "$root/tools/presets.sh"

# Configures and builds build/PRESET for stage NAME; on failure shows the
# logs, marks the stage failed and returns 1.
build_stage() {
  local preset="$1" name="$2"
  echo "== $name: build"
  mkdir -p "$build"
  if ! configure_and_build "$preset" "$build/$preset"; then
    show_build_logs "$build/$preset"
    failed_stages+=("$name build"); return 1
  fi
}

run_format() {
  echo "== format"
  if "$root/tools/format-check.sh"; then
    total_pass=$((total_pass + 1))
  else
    total_fail=$((total_fail + 1)); failed_stages+=("format")
  fi
}

run_native() {
  build_stage native native || return
  echo "== native: tests"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$build/native" -j "$jobs" --output-on-failure >"$log/native.txt" 2>&1
  count_ctest native "$log/native.txt"
}

run_fuzz() {
  build_stage fuzz fuzz || return
  local f name corpus
  for f in $(find "$build/fuzz" -maxdepth 3 -type f -executable -name 'fuzz_*' | sort); do
    name=$(basename "$f")
    corpus="$build/fuzz/corpus/$name"
    mkdir -p "$corpus"
    echo "== fuzz: $name for ${fuzz_seconds}s"
    if "$f" -max_total_time="$fuzz_seconds" -print_final_stats=0 "$corpus" >"$log/$name.txt" 2>&1; then
      total_pass=$((total_pass + 1))
    else
      tail -n 30 "$log/$name.txt"
      total_fail=$((total_fail + 1)); failed_stages+=("$name")
    fi
  done
}

run_wine() {
  # The 32-bit build first: the 64-bit build's install list takes its
  # helper and engine.
  local build32=1
  build_stage win-i686 "windows 32-bit" || build32=
  build_stage win windows || return
  # shellcheck source=tools/wine-env.sh
  . "$root/tools/wine-env.sh"
  trap wine_env_stop EXIT
  trap 'wine_env_stop; exit 130' INT TERM
  if ! wine_env_start "$build/win"; then
    failed_stages+=("wine set-up"); wine_env_stop; trap - EXIT INT TERM; return
  fi
  echo "== windows: tests under Wine on $DISPLAY"
  # One wineserver serves every test: past eight at once it becomes the
  # bottleneck and, at fifteen, was seen to fail.
  local wine_jobs=$((jobs < 8 ? jobs : 8))
  TRUNDLE_WINE_START_RETRIES=2 ctest --test-dir "$build/win" -j "$wine_jobs" --output-on-failure >"$log/wine.txt" 2>&1
  count_ctest wine "$log/wine.txt"
  if [ -n "$build32" ]; then
    echo "== windows 32-bit: tests under Wine on $DISPLAY"
    TRUNDLE_WINE_START_RETRIES=2 ctest --test-dir "$build/win-i686" -j "$wine_jobs" --output-on-failure >"$log/wine32.txt" 2>&1
    count_ctest wine32 "$log/wine32.txt"
  fi
  wine_env_stop
  trap - EXIT INT TERM
}

case "$only" in
  ""|format) run_format ;;&
  ""|native) run_native ;;&
  ""|fuzz) run_fuzz ;;&
  ""|wine) run_wine ;;
  *) ;;
esac

echo
echo "logs: $log"
if [ ${#failed_stages[@]} -gt 0 ]; then
  echo "failed: ${failed_stages[*]}"
fi
echo "Trundle: $total_pass passed, $total_fail failed"
[ ${#failed_stages[@]} -eq 0 ] && [ "$total_fail" -eq 0 ]
