#!/usr/bin/env bash
# A plain key as the hot key (F5, stored as 116): while the alarm rings F5 alone silences it
# and is kept from the focused window of another client; afterwards F5 reaches that window.
source "$(dirname "$0")/lib.sh" "$1"
source "$(dirname "$0")/hotkey_lib.sh"

hotkey_start 116
expect_peer_focused

wait_ringing
measure_around xdotool key F5
expect_silenced F5
peer_got "0xffc2 none window" && fail "F5 reached the focused window while the alarm rang"

xdotool key F5
wait_for peer_got "0xffc2 none window" || fail "after the stop F5 does not reach the window"
echo "PASS"
