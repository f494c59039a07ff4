#!/usr/bin/env bash
# Configure from the menu: the dialog opens on the Timers page at its place; a setting changed
# and an alarm added with clicks and typing reach config.cfg (the alarm at OK, the setting at
# Close). The tray menu stays reachable while the dialog shows.
source "$(dirname "$0")/lib.sh" "$1"

e2e_start_with_tray $'[Position]\r\nLeft=200\r\nTop=150\r\nVisible=1\r\n'

# Menu from the tab, then its first item.
xdotool mousemove $((200 + 74)) $((150 + 10)) click 1
wait_for e2e_find_window Dawnrook || fail "no menu"
xdotool key Down Return
dialog=$(e2e_wait_for_window "Dawnrook configuration") || fail "the dialog did not open"
read -r dx dy dw dh < <(e2e_geometry "$dialog")
read -r fx fy < <(e2e_frame_origin "$dialog")
[ "$fx $fy $dw $dh" = "384 186 377 293" ] || fail "dialog at $fx,$fy ${dw}x$dh"
sleep 0.3

# Controls by their place on a page; the pages' client area starts at 2,24 in the dialog.
page() { xdotool mousemove $((dx + 2 + $1)) $((dy + 24 + $2)) "${@:3}"; }
tab() { xdotool mousemove $((dx + $1)) $((dy + 12)) click 1; sleep 0.2; }
# A picture of the dialog once its painting has settled (two alike in a row).
shot() {
  local k
  import -window "$dialog" "$E2E_TMP/$1.png"
  for ((k = 0; k < 20; k++)); do
    sleep 0.1
    import -window "$dialog" "$E2E_TMP/$1.next.png"
    cmp -s "$E2E_TMP/$1.png" "$E2E_TMP/$1.next.png" && return 0
    mv "$E2E_TMP/$1.next.png" "$E2E_TMP/$1.png"
  done
}

# The first page is Timers: a click on its tab changes nothing.
shot first
tab 152
shot timers
cmp -s "$E2E_TMP/first.png" "$E2E_TMP/timers.png" || fail "the dialog did not open on Timers"
shot_differs() { ! cmp -s "$E2E_TMP/$1.png" "$E2E_TMP/$2.png"; }

# Alarms page: ADD, type a name, pick 16:45 with the keyboard, tick Sunday and Saturday, OK.
tab 90
shot alarms
shot_differs timers alarms || fail "the Alarms tab did not switch the page"
page 338 190 click 1
sleep 0.2
xdotool type --delay 20 "Tea time"
xdotool key Tab
xdotool type --delay 20 16
xdotool key Tab
xdotool type --delay 20 45
page 6 212 click 1
page 222 212 click 1
sleep 0.2
page 338 190 click 1
added() { [ "$(e2e_config_value Alarms Count)" = 1 ]; }
wait_for added || fail "OK did not save the alarm: $(cat "$E2E_APP/config.cfg" 2>/dev/null)"
[ "$(e2e_config_value Alarms 0Caption)" = "Tea time" ] || fail "name $(e2e_config_value Alarms 0Caption)"
[ "$(e2e_config_value Alarms 0Time)" = "16:45" ] || fail "time $(e2e_config_value Alarms 0Time)"
[ "$(e2e_config_value Alarms 0DOF)" = "1000001" ] || fail "days $(e2e_config_value Alarms 0DOF)"
[ "$(e2e_config_value Alarms 0Enabled)" = "1" ] || fail "not enabled"
[ "$(e2e_config_value OSD Enable)" = "1" ] || fail "OSD.Enable before the change"

# General page: switch the OSD off; nothing is written until Close.
tab 30
page 14 24 click 1
sleep 0.3
[ "$(e2e_config_value OSD Enable)" = "1" ] || fail "written before Close"

# While the dialog shows, the tray icon still opens the menu.
read -r tx ty < <(e2e_tray_icon_point)
xdotool mousemove "$tx" "$ty" click 1
wait_for e2e_find_window Dawnrook || fail "no tray menu while the dialog shows"
xdotool key Escape
sleep 0.2

# Close.
xdotool mousemove $((dx + 288 + 37)) $((dy + 260 + 12)) click 1
closed() { [ -z "$(e2e_find_window "Dawnrook configuration")" ]; }
wait_for closed || fail "Close left the dialog open"
osd_off() { [ "$(e2e_config_value OSD Enable)" = 0 ]; }
wait_for osd_off || fail "Close did not save OSD.Enable=0"
[ "$(e2e_config_value Alarms 0Caption)" = "Tea time" ] || fail "the alarm was lost at Close"
[ "$(e2e_config_value Position Left)" = 200 ] || fail "Close changed the position"

# Opening again shows the page it was closed on (General): the OSD box is still clear.
xdotool mousemove $((200 + 74)) $((150 + 10)) click 1
wait_for e2e_find_window Dawnrook || fail "no menu the second time"
xdotool key Down Return
dialog=$(e2e_wait_for_window "Dawnrook configuration") || fail "the dialog did not open again"
sleep 0.3
shot general-again
tab 30
shot general
cmp -s "$E2E_TMP/general-again.png" "$E2E_TMP/general.png" || fail "not reopened on General"
echo "PASS"
