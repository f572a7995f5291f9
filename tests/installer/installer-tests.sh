#!/usr/bin/env bash
# The installer under Wine, in a fresh prefix of its own: the GoogleTest
# program installer_wine_tests, then the access rights of the installed files,
# which Wine shows only as the files' Unix modes: the installer grants none.
#   installer-tests.sh BUILD_DIR TEST_EXE SETUP_EXE
set -uo pipefail
build="$1" tests="$2" setup="$3"
. "$(dirname "$0")/../../tools/wine-own-prefix.sh"
trap own_prefix_stop EXIT
own_prefix_start "$build" installer || exit 1
wine="$(dirname "$0")/../../tools/wine-exec.sh"
status=0
"$wine" "$tests" || status=1

echo "== access rights of an installed folder"
folder=$(wine_install_dir "$WINEPREFIX")
# A file a failed case left where the folder goes.
[ -f "$folder" ] && rm -f "$folder"
"$wine" "$setup" /S
code=$?
if [ "$code" -ne 0 ]; then
  echo "FAILED: the silent install ended with $code"; exit 1
fi
for f in "$folder"/*; do
  name=$(basename "$f")
  mode=$(stat -c %A "$f")
  want=-
  # Wine keeps a grant to the Users group as the group's write bit.
  if [ "${mode:5:1}" != "$want" ]; then
    echo "FAILED: $name has mode $mode, group write expected '$want'"; status=1
  else
    echo "ok: $name $mode"
  fi
done
exit $status
