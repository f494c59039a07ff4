#!/usr/bin/env bash
# Dragging the widget by its face: it follows the pointer from the grab point, and the
# release writes Position.Left and Position.Top and nothing else.
source "$(dirname "$0")/lib.sh" "$1"

config=$(printf '%s\r\n' "[OSD]" "Enable=1" "[Position]" "Left=200" "Top=150" "Visible=1" \
  "[Alarms]" "Count=1" "0Caption=Wake" "0Time=07:30" "0DOF=0111110" "0Enabled=1")
e2e_start_x
e2e_install "$config"
cp "$E2E_APP/config.cfg" "$E2E_TMP/before.cfg"
e2e_start_app
e2e_wait_window

at() { read -r x y _ < <(e2e_geometry "$E2E_WIN"); echo "$x,$y"; }
# Asked again at each try: the window manager moves the window when it gets to it.
at_place() { [ "$(at)" = "$1" ]; }
[ "$(at)" = "200,150" ] || fail "the widget starts at $(at)"

# Grab the face 30,40 from the widget's corner and move in small and large steps.
xdotool mousemove 230 190 mousedown 1
xdotool mousemove 231 190
wait_for at_place 201,150 || fail "a one-pixel move did not move the widget: $(at)"
xdotool mousemove 260 220
xdotool mousemove 330 275
wait_for at_place 300,235 || fail "the widget did not follow: $(at)"
cmp -s "$E2E_APP/config.cfg" "$E2E_TMP/before.cfg" || fail "written during the drag"
xdotool mouseup 1
expected=$(printf '%s\r\n' "[OSD]" "Enable=1" "[Position]" "Left=300" "Top=235" "Visible=1" \
  "[Alarms]" "Count=1" "0Caption=Wake" "0Time=07:30" "0DOF=0111110" "0Enabled=1")
written() { [ "$(cat "$E2E_APP/config.cfg")" = "$expected" ]; }
wait_for written || fail "after the release the file reads: $(cat -A "$E2E_APP/config.cfg")"

# With the right button held the widget stays; its release writes the place unchanged.
printf 'marker' >"$E2E_APP/config.cfg"
xdotool mousemove 320 260 mousedown 3
xdotool mousemove 420 360
sleep 0.3
[ "$(at)" = "300,235" ] || fail "a right-button drag moved the widget to $(at)"
xdotool mouseup 3
unmoved() { [ "$(e2e_config_value Position Left),$(e2e_config_value Position Top)" = 300,235 ]; }
wait_for unmoved || fail "the right-button release wrote: $(cat "$E2E_APP/config.cfg")"

# Dragged far off the screen, the place is written as it is.
xdotool mousemove 320 260 mousedown 1
xdotool mousemove 1020 760
xdotool mousemove 1023 767
xdotool mouseup 1
off() { [ "$(e2e_config_value Position Left)" = 1003 ] && [ "$(e2e_config_value Position Top)" = 742 ]; }
wait_for off || fail "off-screen place written as $(e2e_config_value Position Left),$(e2e_config_value Position Top)"
echo "PASS"
