#!/usr/bin/env bash
# Checks that every C and C++ source of the checkout is as .clang-format
# would write it, and names the files that are not.
#   tools/format-check.sh        check; exits 1 when a file is off the format
#   tools/format-check.sh --fix  format those files in place
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root" || exit 1
formatter=${CLANG_FORMAT:-clang-format}

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -co --exclude-standard -- '*.c' '*.cpp' '*.h')
else
  mapfile -t files < <(find . -path ./build -prune -o -type f \( -name '*.c' -o -name '*.cpp' -o -name '*.h' \) -print)
fi

off=()
for f in "${files[@]}"; do
  [ -f "$f" ] || continue
  if ! "$formatter" --dry-run --Werror "$f" >/dev/null 2>&1; then
    off+=("$f")
  fi
done

if [ "${1:-}" = "--fix" ]; then
  [ ${#off[@]} -eq 0 ] || "$formatter" -i "${off[@]}"
  echo "format: ${#off[@]} of ${#files[@]} files formatted"
  exit 0
fi
if [ ${#off[@]} -gt 0 ]; then
  echo "format: ${#off[@]} of ${#files[@]} files are off .clang-format (tools/format-check.sh --fix formats them):"
  printf '  %s\n' "${off[@]}"
  exit 1
fi
echo "format: all ${#files[@]} files match .clang-format"
