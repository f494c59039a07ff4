#!/usr/bin/env bash
# An alarm nobody answers, set to stop ringing after a minute: the real program's ring goes on
# for that minute, then is silent, and a notification says it was not answered (dunst on a
# private session bus).
if [ -z "${E2E_SESSION_BUS:-}" ]; then
  E2E_SESSION_BUS=1 exec dbus-run-session --config-file="$(dirname "$0")/../support/session-bus.conf" -- bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh" "$1"

config=$(printf '%s\r\n' "[Signal]" "Interval=0" \
  "[Alarm]" "UseSoundCard=1" "SCmode=2" "UsePCSpeaker=0" \
  "[Alarms]" "Count=1" "0Caption=Wake" "0Time=07:30" "0DOF=1111111" "0Enabled=1" \
  "[Position]" "Left=200" "Top=150" "Visible=1" \
  "[Options]" "StopRingingAfter=1" "StopRingingThen=0")
e2e_start_x
e2e_start_dunst
e2e_install "$config"
e2e_start_app "2026-12-14 07:29:57"
e2e_wait_window

heard() { [ -n "$(e2e_first_sound)" ]; }
E2E_WAIT=15 wait_for heard || fail "the alarm did not ring"
rang=$(e2e_now)
# The peak of the last $1 seconds the device played.
recent_peak() {
  local size
  size=$(stat -c %s "$SDL_DISKAUDIOFILE")
  e2e_audio_peak $((size - $(awk -v t="$1" 'BEGIN { printf "%d", t * 44100 }') * 4)) "$size"
}
sleep 55
peak=$(recent_peak 1)
echo "peak 55 s after the ring began: $peak"
awk -v p="$peak" 'BEGIN { exit !(p > 0.1) }' || fail "the ring stopped before its minute"

said() { grep -qF 'string "Not answered: Wake (07:30)"' "$E2E_TMP/bus.log"; }
E2E_WAIT=15 wait_for said ||
  fail "no notification says Wake was not answered: $(grep -A8 'member=Notify' "$E2E_TMP/bus.log")"
took=$(awk -v a="$rang" -v b="$(e2e_now)" 'BEGIN { printf "%.1f", b - a }')
echo "not answered, said ${took}s after the ring began"
awk -v t="$took" 'BEGIN { exit !(t >= 58) }' || fail "it gave up after ${took}s"
sleep 0.5
peak=$(recent_peak 0.3)
echo "peak after it gave up: $peak"
awk -v p="$peak" 'BEGIN { exit !(p < 0.001) }' || fail "still ringing after it gave up"
kill -0 "$E2E_APP_PID" || fail "the program ended"
echo "PASS"
