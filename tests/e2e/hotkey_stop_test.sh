#!/usr/bin/env bash
# The real program with the hot key Ctrl + Alt + X: while its alarm rings the combination
# silences it and does not reach the focused window of another client; after the stop the
# same keys reach that window again.
source "$(dirname "$0")/lib.sh" "$1"
source "$(dirname "$0")/hotkey_lib.sh"

hotkey_start 3088
expect_peer_focused

wait_ringing
measure_around xdotool key ctrl+alt+x
expect_silenced "ctrl+alt+x"
peer_got "0x78 ctrl+alt window" && fail "the hot key reached the focused window"

xdotool key ctrl+alt+x
wait_for peer_got "0x78 ctrl+alt window" || fail "after the stop the keys do not reach the window"
kill -0 "$E2E_APP_PID" || fail "the program ended"
echo "PASS"
