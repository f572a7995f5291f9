# Sourced by the scripts that build: configures a build folder from a preset of
# CMakePresets.json and builds it, with the output in DIR.configure.log and
# DIR.build.log beside the folder.
#   configure_and_build PRESET DIR [TARGET...]  builds TARGETs (default: all)
#     with $jobs (or $TRUNDLE_JOBS) parallel jobs, by default one a processor
configure_and_build() {
  local preset="$1" dir="$2" root targets=()
  shift 2
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  [ $# -eq 0 ] || targets=(--target "$@")
  mkdir -p "$(dirname "$dir")"
  (cd "$root" && cmake --preset "$preset" -B "$dir") >"$dir.configure.log" 2>&1 &&
    cmake --build "$dir" -j "${jobs:-${TRUNDLE_JOBS:-$(nproc)}}" "${targets[@]}" >"$dir.build.log" 2>&1
}

# Shows the end of the logs of a failed configure_and_build DIR.
show_build_logs() {
  tail -n 40 "$1.build.log" "$1.configure.log" 2>/dev/null
}
