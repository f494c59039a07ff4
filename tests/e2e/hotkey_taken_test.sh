#!/usr/bin/env bash
# Another client owns Ctrl + Alt + X before the alarm rings: the program says so in one
# line on stderr, the combination goes to its owner and the alarm rings on; a click on the
# face still silences it.
source "$(dirname "$0")/lib.sh" "$1"
source "$(dirname "$0")/hotkey_lib.sh"

# The peer grabs Control (4) and Mod1, Alt (8), with x.
hotkey_start 3088 --grab 12 0x78

wait_ringing
lines=$(grep -c "hot key" "$E2E_TMP/app.log" || true)
[ "$lines" = 1 ] || fail "$lines lines about the hot key, expected one"
grep -q "hot key Ctrl + Alt + X is taken" "$E2E_TMP/app.log" || fail "the warning does not name the key"

measure_around xdotool key ctrl+alt+x
expect_ringing_on "ctrl+alt+x"
wait_for peer_got "0x78 ctrl+alt grab" || fail "the owner of the combination did not get it"

# The middle of the face, where the hands meet.
measure_around xdotool mousemove $((200 + 39)) $((150 + 38)) click 1
expect_silenced "a click on the face"
echo "PASS"
