#!/usr/bin/env bash
# The installed program with a session bus: settings in ~/.config, sounds from the prefix,
# one instance, the command line, and the D-Bus methods called with gdbus.
if [ -z "${E2E_IN_BUS:-}" ]; then
  command -v dbus-run-session >/dev/null || { echo "dbus-run-session is not installed"; exit 1; }
  E2E_IN_BUS=1 exec dbus-run-session --config-file="$(dirname "$0")/../support/session-bus.conf" -- bash "$0" "$@"
fi
E2E_SESSION_BUS=1
source "$(dirname "$0")/lib.sh" "$1"
source "$(dirname "$0")/installed_lib.sh"

gcall() {
  timeout 20 gdbus call --session --dest org.dawnrook.Dawnrook \
    --object-path /org/dawnrook/Dawnrook --method "org.dawnrook.Dawnrook.$1"
}

installed_common
# The instance of installed_common's last phase is still running and silenced.
owner=$(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
  --method org.freedesktop.DBus.GetConnectionUnixProcessID org.dawnrook.Dawnrook)
[ "$owner" = "(uint32 $E2E_APP_PID,)" ] || fail "the name is owned by $owner, not $E2E_APP_PID"
[ "$(gcall Silence)" = "(false,)" ] || fail "Silence with nothing ringing"
gcall Quit >/dev/null || fail "Quit failed"
wait "$E2E_APP_PID" || fail "the instance ended with $? after Quit"
E2E_APP_PID=

# Silence over D-Bus stops a ringing alarm; Show and Configure answer; Quit ends it.
: >"$E2E_TMP/audio.raw"
installed_ring 2026-12-15
[ -f "$HOME/.local/state/dawnrook/state" ] || fail "no state file in ~/.local/state/dawnrook"
[ "$(gcall Silence)" = "(true,)" ] || fail "Silence did not report the ring"
quiet=$(peak_after 0.3 1)
awk -v p="$quiet" 'BEGIN { exit !(p < 0.001) }' || fail "still ringing after Silence ($quiet)"
gcall Show >/dev/null || fail "Show failed"
gcall Configure >/dev/null || fail "Configure failed"
e2e_wait_for_window Configuration >/dev/null || true
[ "$(gcall Quit)" = "()" ] || fail "Quit answered otherwise"
wait "$E2E_APP_PID" || fail "the instance ended with $? after Quit"
E2E_APP_PID=
gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
  --method org.freedesktop.DBus.NameHasOwner org.dawnrook.Dawnrook | grep -q false ||
  fail "the name outlived the instance"
installed_finish
echo "PASS"
