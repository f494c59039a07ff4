#!/usr/bin/env bash
# On a Wayland session (WAYLAND_DISPLAY set; the program itself runs on X, here Xvfb) the
# alarm-off hot key is a global shortcut of the desktop portal, here our fake_portal.py on a
# private session bus: the program registers its app id before anything else, binds "Silence
# the alarm" with the stored Ctrl+Alt+S as the preferred trigger, and the portal's Activated
# stops a ringing alarm (while nothing rings it does nothing, and the alarm still rings).
# The dialog shows the trigger the desktop bound, and its later change; a new key typed into
# the hot-key field is bound anew.
if [ -z "${E2E_SESSION_BUS:-}" ]; then
  E2E_SESSION_BUS=1 exec dbus-run-session --config-file="$(dirname "$0")/../support/session-bus.conf" -- bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh" "$1"
source "$(dirname "$0")/hotkey_lib.sh"

hotkey_start_x
/usr/bin/python3 "$(dirname "$0")/fake_portal.py" --log "$E2E_TMP/portal.log" \
  --trigger "Meta+F9" >"$E2E_TMP/portal.out" 2>&1 &
E2E_PIDS+=($!)
wait_for grep -qx ready "$E2E_TMP/portal.out" || fail "the fake portal did not start"

# Ctrl + Alt + S; the alarm rings about twelve seconds after the start.
hotkey_install 3083
export WAYLAND_DISPLAY=wayland-dawnrook-e2e
e2e_start_app "2026-12-14 07:29:48"
e2e_wait_window

logged() { grep -q "$1" "$E2E_TMP/portal.log"; }
wait_for logged '^BindShortcuts' || fail "nothing was bound: $(cat "$E2E_TMP/portal.log")"
cat "$E2E_TMP/portal.log"
[ "$(head -n1 "$E2E_TMP/portal.log")" = "Register org.dawnrook.Dawnrook" ] ||
  fail "the app id was not registered first"
grep -qx 'BindShortcuts silence description=Silence the alarm preferred_trigger=CTRL+ALT+s' \
  "$E2E_TMP/portal.log" || fail "the shortcut was not bound with the stored key as its trigger"

activate() {
  gdbus call --session --dest org.freedesktop.portal.Desktop --object-path /org/dawnrook/TestPortal \
    --method org.dawnrook.TestPortal.Activate silence
}
# Pressed while nothing rings: nothing happens, and the alarm still rings at its minute.
[ -z "$(e2e_first_sound)" ] || fail "the start took until the alarm's minute"
[ "$(activate)" = "(uint32 1,)" ] || fail "the portal knows no session with the shortcut"
E2E_WAIT=20 wait_ringing
measure_around activate
expect_silenced "the portal's Activated"
kill -0 "$E2E_APP_PID" || fail "the program ended"

# The dialog says what the desktop bound (a row of its Options page); a change made in the
# desktop's settings (ShortcutsChanged) shows there too.
"$E2E_APP/dawnrook" --configure >/dev/null 2>&1 || fail "--configure failed"
dialog=$(e2e_wait_for_window "Dawnrook configuration") || fail "the dialog did not open"
read -r dx dy _ _ < <(e2e_geometry "$dialog")
xdotool mousemove $((dx + 212)) $((dy + 12)) click 1 # the Options tab
wait_for logged '^ListShortcuts' || fail "the dialog did not ask the desktop again"
settled_shot() {
  local k
  sleep 0.3
  import -window "$dialog" "$E2E_TMP/$1.png"
  for ((k = 0; k < 20; k++)); do
    sleep 0.1
    import -window "$dialog" "$E2E_TMP/$1.next.png"
    cmp -s "$E2E_TMP/$1.png" "$E2E_TMP/$1.next.png" && return 0
    mv "$E2E_TMP/$1.next.png" "$E2E_TMP/$1.png"
  done
}
settled_shot options-bound
gdbus call --session --dest org.freedesktop.portal.Desktop --object-path /org/dawnrook/TestPortal \
  --method org.dawnrook.TestPortal.SetTrigger silence "Meta+F10" >/dev/null
settled_shot options-changed
! cmp -s "$E2E_TMP/options-bound.png" "$E2E_TMP/options-changed.png" ||
  fail "the desktop's change did not show"
if [ -n "${E2E_SHOTS:-}" ]; then
  mkdir -p "$E2E_SHOTS"
  cp "$E2E_TMP/options-bound.png" "$E2E_TMP/options-changed.png" "$E2E_SHOTS/"
fi

# A new hot key typed into the General page's field is proposed to the desktop once it has
# settled: the old session is closed and the shortcut bound anew with the new trigger.
xdotool mousemove $((dx + 30)) $((dy + 12)) click 1 # the General tab
sleep 0.3
xdotool mousemove $((dx + 60)) $((dy + 194)) click 1 # the hot-key field
xdotool key ctrl+alt+q
rebound() { grep -qx 'BindShortcuts silence .*preferred_trigger=CTRL+ALT+q' "$E2E_TMP/portal.log"; }
wait_for rebound || fail "the new key was not proposed: $(cat "$E2E_TMP/portal.log")"
grep -q '^Session.Close' "$E2E_TMP/portal.log" || fail "the old session was left open"
[ "$(grep -c '^BindShortcuts' "$E2E_TMP/portal.log")" = 2 ] ||
  fail "the keys typed on the way were bound too: $(cat "$E2E_TMP/portal.log")"
echo "PASS"
