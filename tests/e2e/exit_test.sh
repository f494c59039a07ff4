#!/usr/bin/env bash
# Exit from the tray menu asks first: No keeps the program running, Yes ends it with code 0
# and writes nothing.
source "$(dirname "$0")/lib.sh" "$1"

config=$(printf '%s\r\n' "[Position]" "Left=200" "Top=150" "Visible=1")
e2e_start_with_tray "$config"
read -r tx ty < <(e2e_tray_icon_point)

choose_exit() {
  xdotool mousemove "$tx" "$ty" click 1
  wait_for e2e_find_window Dawnrook || fail "no menu from the tray icon"
  xdotool key Up Return  # the last item
  e2e_wait_for_window Close >/dev/null || fail "no question after Exit"
  sleep 0.2
}

choose_exit
xdotool key n
box_gone() { [ -z "$(e2e_find_window Close)" ]; }
wait_for box_gone || fail "No left the question open"
sleep 0.5
kill -0 "$E2E_APP_PID" 2>/dev/null || fail "the program ended on No"
[ -n "$(e2e_find_window AClock)" ] || fail "the widget went away on No"

choose_exit
xdotool key Return  # Yes is the default
ended() { ! kill -0 "$E2E_APP_PID" 2>/dev/null; }
wait_for ended || fail "the program did not end on Yes"
wait "$E2E_APP_PID"
rc=$?
E2E_APP_PID=
[ "$rc" = 0 ] || fail "exit code $rc"
[ "$(cat "$E2E_APP/config.cfg")" = "$config" ] || fail "Exit wrote to config.cfg"
echo "PASS"
