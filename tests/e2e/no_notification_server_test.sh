#!/usr/bin/env bash
# Without a session bus, and on a bus with no notification server, the alarm still rings and
# the program says so in at most one line on stderr.
if [ -z "${E2E_SESSION_BUS:-}" ]; then
  E2E_SESSION_BUS=1 exec dbus-run-session --config-file="$(dirname "$0")/../support/session-bus.conf" -- bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh" "$1"

config=$(printf '%s\r\n' "[Signal]" "Interval=0" \
  "[Alarm]" "UseSoundCard=1" "SCmode=2" "UsePCSpeaker=0" \
  "[Alarms]" "Count=1" "0Caption=Wake" "0Time=07:30" "0DOF=1111111" "0Enabled=1" \
  "[Position]" "Left=200" "Top=150" "Visible=1")
E2E_NO_TRAY=1 e2e_start_x
heard() { [ -n "$(e2e_first_sound)" ]; }
# No server may be started on demand either: the bus looks only in an empty folder.
bus_has_no_server() {
  ! dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
    org.freedesktop.DBus.ListActivatableNames | grep -q 'org.freedesktop.Notifications'
}

for bus in private none; do
  if [ "$bus" = none ]; then
    # Unset, libdbus would start a bus of its own (autolaunch); a socket nobody listens on is
    # what a missing bus looks like.
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$E2E_TMP/no-bus"
  elif ! bus_has_no_server; then
    # The machine's own session services include a server: a bus of our own without them.
    printf '<busconfig><type>session</type><listen>unix:tmpdir=%s</listen>%s</busconfig>\n' \
      "$E2E_TMP" '<policy context="default"><allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/><allow own="*"/></policy>' \
      >"$E2E_TMP/bus.conf"
    dbus-daemon --config-file="$E2E_TMP/bus.conf" --fork --print-address=3 --print-pid=4 \
      3>"$E2E_TMP/bus.addr" 4>"$E2E_TMP/bus.pid"
    E2E_PIDS+=("$(cat "$E2E_TMP/bus.pid")")
    export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$E2E_TMP/bus.addr")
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
