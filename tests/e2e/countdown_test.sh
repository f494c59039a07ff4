#!/usr/bin/env bash
# The real program on Xvfb: Timer 1 set to a few seconds with clicks on its seconds-up
# arrow, started, the dialog closed; the alert then rings the chosen WAV in a loop, heard
# in the captured audio.
source "$(dirname "$0")/lib.sh" "$1"

seconds=3
e2e_start_x
e2e_install $'[Alarm]\r\nUseSoundCard=1\r\nSCmode=2\r\nUsePCSpeaker=0\r\n[Signal]\r\nInterval=0\r\n[Position]\r\nLeft=200\r\nTop=150\r\nVisible=1\r\n'
e2e_start_app
e2e_wait_window

raw=(-t raw -r 44100 -e signed -b 16 -c 2 -L)
# Peak of the captured audio, after the given sox effects.
peak() {
  sox "${raw[@]}" "$E2E_TMP/audio.raw" -n "$@" stat 2>&1 | awk '/Maximum amplitude/ {print $3}'
}
audible() { [ -s "$E2E_TMP/audio.raw" ] && awk -v p="$(peak)" 'BEGIN { exit !(p > 0.05) }'; }
now() { date +%s.%N; }

# Configure from the menu of the face's tab; the menu opens on the release.
xdotool mousemove --window "$E2E_WIN" 74 10 click 1
dialog_window() { xdotool search --onlyvisible --name '^Dawnrook configuration$' | head -n1; }
# The popup menu: the program's window that is neither the face nor the tray icon.
menu_window() {
  local w
  for w in $(xdotool search --onlyvisible --class '^dawnrook$'); do
    [ "$w" = "$E2E_WIN" ] && continue
    eval "$(xdotool getwindowgeometry --shell "$w")"
    [ "$WIDTH" -gt 60 ] && echo "$w" && return 0
  done
  return 1
}
wait_for menu_window || fail "the menu did not open"
menu=$(menu_window)
# "Configure" is the first item.
xdotool mousemove --window "$menu" 30 10 click 1
wait_for dialog_window || fail "the dialog did not open"
dialog=$(dialog_window)
sleep 0.3

# Dialog coordinates of the Timers page's controls (the page shows on the first opening):
# the page lies at (2,24) in the dialog, Timer 1's group at (8,0) in the page.
seconds_up=(101 88)   # Button10 at (79,56) 25x17 in the group
start=(144 60)        # Button12 at (112,12) 45x48
close=(325 272)       # Close
for ((k = 0; k < seconds; k++)); do
  xdotool mousemove --window "$dialog" "${seconds_up[@]}" click 1
  sleep 0.1
done
xdotool mousemove --window "$dialog" "${start[@]}" click 1
started=$(now)
xdotool mousemove --window "$dialog" "${close[@]}" click 1
wait_for bash -c "! xdotool search --onlyvisible --name '^Dawnrook configuration$'" ||
  fail "the dialog did not close"
! audible || fail "sound before the timer ran out"

# Shown N seconds, the count runs out on the (N+1)th tick of a free-running one-second
# timer: N to N+1 seconds after the start, plus the audio device's opening.
E2E_WAIT=$((seconds + 4)) wait_for audible || fail "the alert did not ring"
rang=$(now)
after=$(awk -v a="$started" -v b="$rang" 'BEGIN { printf "%.2f", b - a }')
echo "rang ${after}s after the start"
awk -v t="$after" -v n="$seconds" 'BEGIN { exit !(t >= n - 0.1 && t <= n + 1.9) }' ||
  fail "rang ${after}s after the start of a ${seconds}s count"

# The 1.6 s ring at the "Medium" level goes on in a loop: its second round sounds.
sleep 2.5
loud=$(peak silence 1 0.005 0.5% trim 1.7 0.5)
echo "second round peak $loud"
awk -v p="$loud" 'BEGIN { exit !(p > 0.25 && p < 0.4) }' || fail "no second round of ring_2 (peak $loud)"
! xdotool search --onlyvisible --name '^Dawnrook configuration$' >/dev/null || fail "the dialog showed again"
echo "PASS"
