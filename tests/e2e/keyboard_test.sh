#!/usr/bin/env bash
# Every task with keys only, through xdotool: the clock brought to the front and given the
# focus by a key the desktop binds to the program's Show command, its menu opened by Return
# and by the Menu key; the dialog opened by a key the desktop binds to the program's Configure
# command (as a user binds them in the desktop's keyboard settings);
# an alarm added, edited and deleted; the hot key set through its label's mnemonic; a
# countdown set on its display, started, rung and stopped; the dialog closed with Alt+F4 while
# the hot-key field has the focus. config.cfg holds what the keys did.
source "$(dirname "$0")/lib.sh" "$1"

E2E_APP="$E2E_TMP/app"
cat >"$E2E_TMP/rc.xml" <<XML
<?xml version="1.0"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <keyboard>
    <keybind key="W-k"><action name="Execute"><command>$E2E_APP/dawnrook --show</command></action></keybind>
    <keybind key="W-c"><action name="Execute"><command>$E2E_APP/dawnrook --configure</command></action></keybind>
    <keybind key="A-F4"><action name="Close"/></keybind>
  </keyboard>
</openbox_config>
XML
export E2E_OPENBOX_RC="$E2E_TMP/rc.xml"
e2e_start_x
e2e_install $'[Position]\r\nLeft=200\r\nTop=150\r\nVisible=1\r\n[Alarm]\r\nUseSoundCard=1\r\nSCmode=2\r\nUsePCSpeaker=0\r\n'
e2e_start_app
e2e_audio_clock
e2e_wait_window
e2e_wait_tray
keys() { xdotool key --delay 60 "$@"; sleep 0.2; }
value() { e2e_config_value "$@"; }

# The clock: another window has the focus and gets Return; the key of the clock's Show
# command gives it the focus, Return and Menu open its menu there, and Escape closes it.
"${E2E_KEY_PEER:?the key_peer program}" >"$E2E_TMP/peer.log" 2>&1 &
E2E_PIDS+=($!)
E2E_WAIT=30 wait_for grep -qx ready "$E2E_TMP/peer.log" || fail "key_peer: $(cat "$E2E_TMP/peer.log")"
menu_window() { e2e_find_window Dawnrook; }
menu_closed() { ! menu_window >/dev/null; }
keys Return
wait_for grep -q '^press 0xff0d ' "$E2E_TMP/peer.log" || fail "the other window did not get Return"
menu_closed || fail "Return in another window opened the clock's menu"
keys super+k
for key in Return Menu; do
  keys "$key"
  wait_for menu_window || fail "$key on the clock opened no menu"
  keys Escape
  wait_for menu_closed || fail "Escape left the menu open"
done
[ "$(grep -c '^press 0xff0d ' "$E2E_TMP/peer.log")" = 1 ] || fail "the other window kept the focus"
echo "the clock's menu by keys"

keys super+c
dialog=$(e2e_wait_for_window "Dawnrook configuration") || fail "the key did not open the dialog"
sleep 0.3

# Timers (the first page): Tab to Timer 1's display, 2 seconds on it, Tab to its start.
keys Tab Right Up Up
keys Tab Tab Tab Tab Tab Tab Tab space
heard() { [ -n "$(e2e_first_sound)" ]; }
E2E_WAIT=6 wait_for heard || fail "the countdown did not ring"
rang=$(e2e_now)
sleep 0.5
# The start button is disabled while it runs, so the focus went on to its stop button.
keys space
stopped=$(e2e_now)
sleep 1
e2e_rang_then_silent "$stopped" "$(awk -v t="$stopped" 'BEGIN { printf "%.6f", t + 0.5 }')" \
  "Stop" || fail "the countdown's stop key did not silence it"
echo "countdown rang at $rang, silenced by its stop key"

# Alarms, the previous page: ADD, a name, 07:30, Monday, OK.
keys ctrl+shift+Tab
keys Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab space
xdotool type --delay 60 Wake
keys Tab 0 7 Tab 3 0 Tab Tab space
keys Tab Tab Tab Tab Tab Tab space
wait_for [ "$(value Alarms 0Caption)" = Wake ] || fail "OK did not add the alarm"
[ "$(value Alarms 0Time) $(value Alarms 0DOF)" = "07:30 0100000" ] ||
  fail "added $(value Alarms 0Time) $(value Alarms 0DOF)"
# Edit: back to the name, a new one, Apply.
keys shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab \
  shift+Tab shift+Tab
keys ctrl+a
xdotool type --delay 60 Gym
keys Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab space
wait_for [ "$(value Alarms 0Caption)" = Gym ] || fail "Apply did not change the alarm"
# Delete, and Yes (the box's default).
keys Tab Tab space
sleep 0.5
keys Return
sleep 0.3

# General, the previous page: the hot key's label mnemonic, then Ctrl+Alt+K.
keys ctrl+shift+Tab
keys alt+h
keys ctrl+alt+k
# Alt+F4 with the field focused: the window manager takes F4 and closes the dialog.
keys alt+F4
wait_for [ -z "$(e2e_find_windows "Dawnrook configuration")" ] || fail "Alt+F4 did not close"
sleep 0.3
[ "$(value Additional HotKey)" = 3075 ] || fail "hot key $(value Additional HotKey), not 3075"
[ "$(value Alarms Count)" = 0 ] || fail "the alarm was not deleted"
echo "PASS"
