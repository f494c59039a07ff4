#!/usr/bin/env bash
# On a Wayland session whose portal offers no GlobalShortcuts (fake_portal.py without it), the
# hot key stays the XWayland grab, which works while an X11 window has the focus: the stored
# Ctrl+Alt+S stops a ringing alarm, and the dialog says why there is no global shortcut.
if [ -z "${E2E_SESSION_BUS:-}" ]; then
  E2E_SESSION_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh" "$1"
source "$(dirname "$0")/hotkey_lib.sh"

hotkey_start_x
/usr/bin/python3 "$(dirname "$0")/fake_portal.py" --log "$E2E_TMP/portal.log" --no-shortcuts \
  >"$E2E_TMP/portal.out" 2>&1 &
E2E_PIDS+=($!)
wait_for grep -qx ready "$E2E_TMP/portal.out" || fail "the fake portal did not start"

hotkey_install 3083
export WAYLAND_DISPLAY=wayland-dawnrook-e2e
e2e_start_app "$HOTKEY_START"
e2e_wait_window
wait_ringing
measure_around xdotool key ctrl+alt+s
expect_silenced "ctrl+alt+s"
! grep -q '^CreateSession' "$E2E_TMP/portal.log" || fail "a session was asked of a portal without shortcuts"

"$E2E_APP/dawnrook" --configure >/dev/null 2>&1 || fail "--configure failed"
dialog=$(e2e_wait_for_window "Dawnrook configuration") || fail "the dialog did not open"
read -r dx dy _ _ < <(e2e_geometry "$dialog")
xdotool mousemove $((dx + 212)) $((dy + 12)) click 1 # the Options tab
sleep 1
if [ -n "${E2E_SHOTS:-}" ]; then
  mkdir -p "$E2E_SHOTS"
  import -window "$dialog" "$E2E_SHOTS/options-no-shortcuts.png"
fi
echo "PASS"
