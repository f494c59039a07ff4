#!/usr/bin/env bash
# The machine "sleeps" across an alarm's minute (the faked wall clock jumps ten minutes): the
# real program rings the alarm late, a real notification server (dunst, on a private session
# bus) shows it with Stop and Snooze, and Stop chosen in dunst's own menu silences the ring.
source "$(dirname "$0")/../support/private_bus.sh"
private_bus_reexec E2E_SESSION_BUS "$0" "$@"
source "$(dirname "$0")/lib.sh" "$1"
command -v dunst >/dev/null || fail "dunst is not installed"

config=$(printf '%s\r\n' "[Signal]" "Interval=0" \
  "[Alarm]" "UseSoundCard=1" "SCmode=2" "UsePCSpeaker=0" \
  "[Alarms]" "Count=1" "0Caption=Wake" "0Time=07:30" "0DOF=1111111" "0Enabled=1" \
  "[Position]" "Left=200" "Top=150" "Visible=1")
e2e_start_x

# Our dunst's menu picks the Stop line.
e2e_start_dunst_choosing ',stop]$'

# The wall clock comes from a file that the test rewrites; waits stay on the real clock.
e2e_install "$config"
timefile="$E2E_TMP/faketime.rc"
echo "@2026-12-14 07:29:50" >"$timefile"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$E2E_TMP/audio.raw"
: >"$SDL_DISKAUDIOFILE"
e2e_start_app_clock_file "$timefile"
e2e_audio_clock
e2e_wait_window
sleep 2
[ -z "$(e2e_first_sound)" ] || fail "a sound before the alarm's minute"

# Asleep from 07:29:5x to 07:40:05.
echo "@2026-12-14 07:40:05" >"$timefile"
heard() { [ -n "$(e2e_first_sound)" ]; }
E2E_WAIT=8 wait_for heard || fail "the late alarm did not ring"
echo "the late alarm rings"

# Its notification: name, time and lateness, Stop and Snooze, critical.
notified() { grep -q 'member=Notify' "$E2E_TMP/bus.log"; }
wait_for notified || fail "no notification was sent"
sleep 0.5
notify=$(awk '/member=Notify$/ { on = 1 } on && /^(method|signal)/ && !/member=Notify$/ { exit }
  on { print }' "$E2E_TMP/bus.log")
printf '%s\n' "$notify" | sed -n '1,40p'
for want in 'string "Dawnrook"' 'string "org.dawnrook.Dawnrook"' 'string "Wake"' \
  "string \"07:30 — 10 minutes late\"" 'string "stop"' 'string "Stop"' 'string "snooze"' \
  'string "Snooze"'; do
  grep -qF "$want" <<<"$notify" || fail "the notification lacks $want"
done
grep -A1 'string "urgency"' <<<"$notify" | grep -q 'byte 2' || fail "the notification is not critical"
[ "$(dunstctl count displayed)" -ge 1 ] || fail "dunst shows no notification"

# Stop, chosen in dunst's menu: the ring ends.
sleep 1
action=$(e2e_now)
dunstctl context
invoked() { grep -q 'member=ActionInvoked' "$E2E_TMP/bus.log"; }
wait_for invoked || fail "dunst did not invoke the action; its menu: $(cat "$E2E_TMP/menu.txt")"
grep -A2 'member=ActionInvoked' "$E2E_TMP/bus.log" | grep -q 'string "stop"' ||
  fail "dunst invoked another action"
sleep 1.5
e2e_rang_then_silent "$action" "$(awk -v t="$(e2e_now)" 'BEGIN { printf "%.6f", t - 0.8 }')" Stop
grep -q 'member=CloseNotification' "$E2E_TMP/bus.log" || fail "the notification was not closed"
! grep -q 'notifications are off' "$E2E_TMP/app.log" || fail "$(cat "$E2E_TMP/app.log")"
echo "PASS"
