#!/usr/bin/env bash
# A box of the program held open across an alarm's minute does not delay the alarm, with the
# real program on a private bus with a notification server: the box that says config.cfg
# cannot be written (an alarm without a day switching itself off, in the clock's own tick),
# and the Exit question. Each time the next alarm's notification comes within a second of
# its minute, and the box is still open.
source "$(dirname "$0")/../support/private_bus.sh"
private_bus_reexec E2E_SESSION_BUS "$0" "$@"
source "$(dirname "$0")/lib.sh" "$1"

config=$(printf '%s\r\n' "[Signal]" "Interval=0" \
  "[Alarm]" "UseSoundCard=1" "SCmode=2" "UsePCSpeaker=0" \
  "[Alarms]" "Count=3" "0Caption=Once" "0Time=07:30" "0DOF=0000000" "0Enabled=1" \
  "1Caption=Tea" "1Time=07:31" "1DOF=1111111" "1Enabled=1" \
  "2Caption=Later" "2Time=07:32" "2DOF=1111111" "2Enabled=1" \
  "[Position]" "Left=200" "Top=150" "Visible=1")
e2e_start_x
e2e_start_dunst "" "interface='org.freedesktop.Notifications',member='Notify'"
e2e_install "$config"

# The wall clock is an offset from the real one, read from a file the test rewrites (the
# real clock's fraction of a second is kept); waits stay on the real clock.
timefile="$E2E_TMP/faketime.rc"
set_fake_time() { # the fake time $1 seconds before the minute $2 (07:mm), from this real second
  local now=${EPOCHREALTIME%[.,]*} minute
  minute=$(date -u -d "2026-12-14 $2:00" +%s)
  local offset=$((minute - $1 - now))
  [ "$offset" -lt 0 ] || offset="+$offset"
  echo "$offset" >"$timefile"
  MINUTE_REAL=$((now + $1)) # the real second at which the fake minute begins
}
# When the notification of this summary was sent, as the bus monitor stamped it.
notified_time() {
  awk -v s="   string \"$1\"" '/member=Notify$/ { split($3, t, "="); n = 0; next }
    /^   string / && ++n == 3 && $0 == s { print t[2]; exit }' "$E2E_TMP/bus.log"
}
notified() { [ -n "$(notified_time "$1")" ]; }
# Waits for the alarm's notification and says how long after its minute it was sent.
on_time() {
  E2E_WAIT=${2:-10} wait_for notified "$1" || fail "$1 did not ring"
  local after
  after=$(awk -v a="$MINUTE_REAL" -v b="$(notified_time "$1")" 'BEGIN { printf "%.2f", b - a }')
  echo "$1 notified ${after}s after its minute"
  awk -v t="$after" 'BEGIN { exit !(t <= 1.0) }' || fail "$1 came ${after}s after its minute"
}
box_open() { [ -n "$(e2e_find_window "$1")" ]; }

set_fake_time 5 07:30
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$E2E_TMP/audio.raw"
e2e_start_app_clock_file "$timefile"
e2e_wait_window
read -r tx ty < <(e2e_tray_icon_point)
# config.cfg cannot be replaced any more: a folder stands in its place.
rm "$E2E_APP/config.cfg"
mkdir "$E2E_APP/config.cfg"

# 1. Once rings at 07:30 and cannot write its switch-off: the box comes, and stays open.
on_time Once 20
wait_for box_open Dawnrook || fail "no box said the refused write"
"$E2E_APP/dawnrook" --silence >/dev/null || fail "--silence failed while the box was open"
set_fake_time 3 07:31
on_time Tea
box_open Dawnrook || fail "the box went away by itself"
"$E2E_APP/dawnrook" --silence >/dev/null || fail "--silence failed"
echo "an alarm rang on time while the write's box was open"

# 2. The Exit question, held open across 07:32.
xdotool mousemove "$tx" "$ty" click 1
wait_for test "$(e2e_find_windows Dawnrook | wc -l)" -ge 2 || fail "no menu from the tray icon"
xdotool key Up Return # Exit, the last item
e2e_wait_for_window Close >/dev/null || fail "no question after Exit"
set_fake_time 3 07:32
on_time Later
box_open Close || fail "the question went away by itself"
xdotool key n
echo "an alarm rang on time while the Exit question was open"
kill -0 "$E2E_APP_PID" || fail "the program ended"
echo "PASS"
