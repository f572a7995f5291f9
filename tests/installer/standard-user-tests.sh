#!/usr/bin/env bash
# Trundle as a standard user: the installer runs in an administrator's prefix
# of its own, then its install folder is laid into the prefix of an
# unprivileged Unix user, owned by root and closed to that user (Wine answers
# access denied there, as Windows does under Program Files), and the user's
# session runs the GoogleTest program standard_user_wine_tests as that user.
# Nothing in the install folder may be created or changed by the session.
#   standard-user-tests.sh BUILD_DIR TEST_EXE SETUP_EXE
set -uo pipefail
build="$1" tests="$2" setup="$3"
user=trundle-user
. "$(dirname "$0")/../../tools/wine-own-prefix.sh"

if ! id -u "$user" >/dev/null 2>&1; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "FAILED: no user $user, and only root can make one (tools/setup.sh does)"; exit 1
  fi
  useradd --create-home --shell /usr/sbin/nologin "$user" || { echo "FAILED: useradd"; exit 1; }
fi
session=$(mktemp -d /tmp/trundle-standard-user-XXXXXX)
chmod 755 "$session"
cleanup() {
  if [ -n "${user_env:-}" ]; then runuser -u "$user" -- env "${user_env[@]}" wineserver -k 2>/dev/null; fi
  own_prefix_stop
  [ -n "${TRUNDLE_KEEP_PREFIX:-}" ] || rm -rf "$session"
}
trap cleanup EXIT

# The administrator's install, with an earlier version's rules left in the
# install folder.
own_prefix_start "$build" standard-user || exit 1
wine="$(dirname "$0")/../../tools/wine-exec.sh"
"$wine" "$setup" /S || { echo "FAILED: the silent install"; exit 1; }
wineserver -k 2>/dev/null
installed=$(wine_install_dir "$WINEPREFIX")
{ head -c 2144 "$installed/settings.ins"; printf 'trailing bytes of an earlier version'; } >"$installed/settings.dss"

# The user's own prefix, with the install folder owned by root.
user_env=(HOME="$session" WINEPREFIX="$session/prefix" WINEDEBUG=-all WINEARCH=win64
  WINEDLLOVERRIDES="mscoree,mshtml=,winemenubuilder.exe=d" DISPLAY="$DISPLAY")
chown "$user" "$session"
runuser -u "$user" -- env "${user_env[@]}" wineboot -i >/dev/null 2>&1
runuser -u "$user" -- env "${user_env[@]}" wine reg add 'HKCU\Software\Wine\X11 Driver' \
  /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
runuser -u "$user" -- env "${user_env[@]}" wineserver -w
folder=$(wine_install_dir "$session/prefix")
mkdir -p "$(dirname "$folder")"
cp -a "$installed" "$folder"
chown -R root:root "$folder"
chmod -R go-w "$folder"
cp "$tests" "$session/standard_user_wine_tests.exe"
chmod 755 "$session/standard_user_wine_tests.exe"
before=$(cd "$folder" && find . -printf '%p %s %T@ %m\n' | sort; sha256sum ./* | sort)

runuser -u "$user" -- env "${user_env[@]}" /usr/lib/wine/wine64 "$session/standard_user_wine_tests.exe"
status=$?

after=$(cd "$folder" && find . -printf '%p %s %T@ %m\n' | sort; sha256sum ./* | sort)
if [ "$before" != "$after" ]; then
  echo "FAILED: the session created or changed something in the install folder:"
  diff <(echo "$before") <(echo "$after")
  status=1
else
  echo "ok: nothing in the install folder was created or changed"
fi
exit $status
