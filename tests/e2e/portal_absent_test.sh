#!/usr/bin/env bash
# On a Wayland session where the portal gives no global shortcut, the hot key stays the
# XWayland grab, which works while an X11 window has the focus: the stored Ctrl+Alt+S stops a
# ringing alarm. Two such portals (fake_portal.py): one without GlobalShortcuts, which is never
# asked for a session, and one whose binding dialog the user dismissed. The dialog's Options
# page says why there is no global shortcut (kept in E2E_SHOTS when it is set).
if [ -z "${E2E_SESSION_BUS:-}" ]; then
  E2E_SESSION_BUS=1 exec dbus-run-session --config-file="$(dirname "$0")/../support/session-bus.conf" -- bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh" "$1"
source "$(dirname "$0")/hotkey_lib.sh"
export WAYLAND_DISPLAY=wayland-dawnrook-e2e

for mode in no-shortcuts cancel; do
  echo "--- a portal with --$mode"
  hotkey_start_x
  : >"$E2E_TMP/portal.log"
  /usr/bin/python3 "$(dirname "$0")/fake_portal.py" --log "$E2E_TMP/portal.log" "--$mode" \
    >"$E2E_TMP/portal.out" 2>&1 &
  E2E_PIDS+=($!)
  wait_for grep -qx ready "$E2E_TMP/portal.out" || fail "the fake portal did not start"
  hotkey_install 3083
  e2e_start_app "$HOTKEY_START"
  e2e_wait_window
  wait_ringing
  measure_around xdotool key ctrl+alt+s
  expect_silenced "ctrl+alt+s"
  case $mode in
    no-shortcuts)
      ! grep -q '^CreateSession' "$E2E_TMP/portal.log" ||
        fail "a session was asked of a portal without shortcuts"
      ;;
    cancel)
      grep -q '^BindShortcuts' "$E2E_TMP/portal.log" || fail "the shortcut was never asked for"
      ;;
  esac
  if [ -n "${E2E_SHOTS:-}" ]; then
    "$E2E_APP/dawnrook" --configure >/dev/null 2>&1 || fail "--configure failed"
    dialog=$(e2e_wait_for_window "Dawnrook configuration") || fail "the dialog did not open"
    read -r dx dy _ _ < <(e2e_geometry "$dialog")
    xdotool mousemove $((dx + 212)) $((dy + 12)) click 1 # the Options tab
    sleep 1
    mkdir -p "$E2E_SHOTS"
    import -window "$dialog" "$E2E_SHOTS/options-$mode.png"
  fi
  e2e_stop_app
  for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do kill "${E2E_PIDS[$i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  E2E_PIDS=()
  exec {E2E_X_LOCK}>&-
done
echo "PASS"
