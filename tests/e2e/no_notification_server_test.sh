#!/usr/bin/env bash
# Without a session bus, and on a bus with no notification server, the alarm still rings and
# the program says so in at most one line on stderr.
source "$(dirname "$0")/../support/private_bus.sh"
private_bus_reexec E2E_SESSION_BUS "$0" "$@"
source "$(dirname "$0")/lib.sh" "$1"

config=$(printf '%s\r\n' "[Signal]" "Interval=0" \
  "[Alarm]" "UseSoundCard=1" "SCmode=2" "UsePCSpeaker=0" \
  "[Alarms]" "Count=1" "0Caption=Wake" "0Time=07:30" "0DOF=1111111" "0Enabled=1" \
  "[Position]" "Left=200" "Top=150" "Visible=1")
E2E_NO_TRAY=1 e2e_start_x
heard() { [ -n "$(e2e_first_sound)" ]; }
# No server may be started on demand either: the tests' bus has no service folders.
bus_has_no_server() {
  ! dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
    org.freedesktop.DBus.ListActivatableNames | grep -q 'org.freedesktop.Notifications'
}

for bus in private none; do
  if [ "$bus" = none ]; then
    # Unset, libdbus would start a bus of its own (autolaunch); a socket nobody listens on is
    # what a missing bus looks like.
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$E2E_TMP/no-bus"
  else
    bus_has_no_server || fail "the private bus offers a notification server"
  fi
  e2e_install "$config"
  e2e_start_app "2026-12-14 07:29:58"
  E2E_WAIT=10 wait_for heard || fail "($bus) the alarm did not ring"
  sleep 1
  e2e_stop_app
  # Lines of the test's own making (no runtime folder, SDL's disk driver) are left out.
  own=$(grep -v -e '^QStandardPaths: XDG_RUNTIME_DIR' -e '^CRITICAL: ' "$E2E_TMP/app.log" || true)
  lines=$(printf '%s' "$own" | grep -c . || true)
  echo "($bus bus) stderr: $own"
  [ "$lines" -le 1 ] || fail "($bus) $lines lines on stderr"
done
echo "PASS"
