#!/usr/bin/env bash
# NumLock on does not hide the hot key: with the lock set, Ctrl + Alt + X still silences
# the ringing alarm.
source "$(dirname "$0")/lib.sh" "$1"
source "$(dirname "$0")/hotkey_lib.sh"

hotkey_start 3088
xdotool key Num_Lock
# The lock is on: the keys carry its modifier.
expect_peer_focused mod2

wait_ringing
measure_around xdotool key ctrl+alt+x
expect_silenced "ctrl+alt+x with NumLock"
peer_got "0x78 ctrl+alt+mod2 window" && fail "the hot key reached the focused window"
echo "PASS"
