#!/usr/bin/env bash
# Against a portal that answers as KDE's backend up to Plasma 5.27 (fake_portal.py --kde527:
# shortcuts are made only from CreateSession's options; BindShortcuts opens the desktop's
# shortcut settings and binds nothing): the program gives its shortcut in CreateSession, under
# the session token "Dawnrook" that the desktop names the shortcut's owner after, finds it
# listed and does not call BindShortcuts, so no settings window opens at its start; the
# portal's Activated then stops a ringing alarm.
if [ -z "${E2E_SESSION_BUS:-}" ]; then
  E2E_SESSION_BUS=1 exec dbus-run-session --config-file="$(dirname "$0")/../support/session-bus.conf" -- bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh" "$1"
source "$(dirname "$0")/hotkey_lib.sh"

hotkey_start_x
/usr/bin/python3 "$(dirname "$0")/fake_portal.py" --log "$E2E_TMP/portal.log" --kde527 \
  --trigger "Ctrl+Alt+S" >"$E2E_TMP/portal.out" 2>&1 &
E2E_PIDS+=($!)
wait_for grep -qx ready "$E2E_TMP/portal.out" || fail "the fake portal did not start"

hotkey_install 3083 # Ctrl + Alt + S; the alarm rings about twelve seconds after the start
export WAYLAND_DISPLAY=wayland-dawnrook-e2e
e2e_start_app "2026-12-14 07:29:48"
e2e_wait_window

logged() { grep -q "$1" "$E2E_TMP/portal.log"; }
wait_for logged '^ListShortcuts' || fail "the desktop was not asked what it has: $(cat "$E2E_TMP/portal.log")"
sleep 1
cat "$E2E_TMP/portal.log"
grep -qE '^CreateSession /org/freedesktop/portal/desktop/session/[0-9_]+/Dawnrook shortcuts=silence:CTRL\+ALT\+s$' \
  "$E2E_TMP/portal.log" || fail "the session did not carry the shortcut under the token Dawnrook"
! logged '^BindShortcuts' || fail "BindShortcuts opened the desktop's shortcut settings at the start"

activate() {
  gdbus call --session --dest org.freedesktop.portal.Desktop --object-path /org/dawnrook/TestPortal \
    --method org.dawnrook.TestPortal.Activate silence
}
E2E_WAIT=20 wait_ringing
measure_around activate
expect_silenced "the portal's Activated"
echo "PASS"
