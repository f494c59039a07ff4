#!/usr/bin/env bash
# No session bus address and no bus in the runtime folder: the program, its tray icon and a
# later start use no bus at all, so none is started for them (dbus-launch would start one
# that outlives the program and leave its address in ~/.dbus).
source "$(dirname "$0")/lib.sh" "$1"
if [ ! -x /usr/bin/dbus-launch ]; then
  echo "SKIP: without dbus-launch (dbus-x11) no bus could be started"
  exit 77
fi
unset DBUS_SESSION_BUS_ADDRESS
export HOME="$E2E_TMP/home"
mkdir -p "$HOME"
# A bus that was started all the same ends with the test, and so does its launcher (known
# by this test's HOME).
stop_launched_bus() {
  local f pid
  for f in "$HOME"/.dbus/session-bus/*; do
    [ -f "$f" ] && (source "$f" && kill "$DBUS_SESSION_BUS_PID") 2>/dev/null || true
  done
  for pid in $(pgrep -x dbus-launch || true); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "HOME=$HOME" &&
      kill "$pid" 2>/dev/null || true
  done
}
trap 'rc=$?; stop_launched_bus; e2e_cleanup "$rc"' EXIT

e2e_start_x
e2e_install
e2e_start_app
e2e_wait_window
e2e_wait_tray
rc=0
timeout 20 "$E2E_APP/dawnrook" --silence >"$E2E_TMP/silence.out" 2>&1 || rc=$?
[ "$rc" = 0 ] || fail "--silence ended with $rc: $(cat "$E2E_TMP/silence.out")"
rc=0
timeout 20 "$E2E_APP/dawnrook" --quit >"$E2E_TMP/quit.out" 2>&1 || rc=$?
[ "$rc" = 0 ] || fail "--quit ended with $rc: $(cat "$E2E_TMP/quit.out")"
wait "$E2E_APP_PID" || fail "the instance ended with $?"
E2E_APP_PID=
[ ! -e "$HOME/.dbus" ] || fail "a session bus was started: $(ls -R "$HOME/.dbus")"
echo "PASS"
