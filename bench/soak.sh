#!/usr/bin/env bash
# A day of use, faked: the program runs under libfaketime with its wall clock 30 times as
# fast (48 real minutes for 24 hours), on Xvfb with a tray host and a PulseAudio null sink.
# The timed signal sounds every 10 minutes, an alarm rings at 35 minutes past every hour and
# is silenced with a click after 5 s, and the dialog is opened and closed every 2 real
# minutes. Prints resident memory, threads and open files every 30 real seconds; asserts
# nothing.
#   bench/soak.sh [folder of the built program] [real minutes, 48 for a whole day]
# Only the wall clock runs fast: timers, the device's idle period and the sounds keep real
# time, so each tick still sees every minute (2 ticks a fake minute).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export E2E_DEADLINE=0  # a measurement takes as long as it takes
source "$here/../tests/e2e/lib.sh" "${1:-$here/../build/out}"
minutes=${2:-48}
rate=30

source "$here/pulse.sh"
bench_start_pulse

e2e_start_x
config=$(
  printf '%s\r\n' "[Position]" "Left=200" "Top=150" "Visible=1" \
    "[Signal]" "Interval=5" "UseSoundCard=1" "SCmode=1" "UsePCSpeaker=1" "PCmode=2" \
    "[Alarm]" "UseSoundCard=1" "SCmode=2" "UsePCSpeaker=1" "PCmode=4" "[Alarms]" "Count=24"
  for h in $(seq 0 23); do
    printf '%s\r\n' "${h}Caption=Hour $h" "${h}Time=$(printf '%02d' "$h"):35" "${h}DOF=1111111" \
      "${h}Enabled=1"
  done
)
e2e_install "$config"
lib=$(e2e_faketime_lib)
launch_us=${EPOCHREALTIME/[.,]/}
LD_PRELOAD="$lib" FAKETIME="@2026-12-14 00:00:00 x$rate" FAKETIME_DONT_FAKE_MONOTONIC=1 \
  "$E2E_APP/dawnrook" >"$E2E_TMP/app.log" 2>&1 &
E2E_APP_PID=$!
pid=$E2E_APP_PID
e2e_wait_window

fake_seconds() { echo $(((${EPOCHREALTIME/[.,]/} - launch_us) * rate / 1000000)); }
sample() {
  local fake_s
  fake_s=$(fake_seconds)
  printf '%6d s  fake %02d:%02d  RSS %6d kB  written %6d kB  threads %2d  files %3d\n' $SECONDS \
    $((fake_s / 3600 % 24)) $((fake_s / 60 % 60)) "$(awk '/^VmRSS/ { print $2 }' /proc/$pid/status)" \
    "$(awk '/^Private_Dirty:|^Swap:/ { kb += $2 } END { print kb + 0 }' /proc/$pid/smaps_rollup)" \
    "$(ls /proc/$pid/task | wc -l)" "$(ls /proc/$pid/fd | wc -l)"
}
dialog() {
  xdotool mousemove $((200 + 74)) $((150 + 10)) click 1
  wait_for e2e_find_window Dawnrook || return 0
  xdotool key Down Return
  local d dx dy
  d=$(e2e_wait_for_window "Dawnrook configuration") || return 0
  read -r dx dy _ _ < <(e2e_geometry "$d")
  sleep 1
  xdotool mousemove $((dx + 288 + 37)) $((dy + 260 + 12)) click 1
}

SECONDS=0
echo "soak: $minutes real minutes at x$rate ($((minutes * rate / 60)) fake hours)"
next_sample=0 next_dialog=60 silence_at=-1
end=$((minutes * 60))
while [ $SECONDS -lt $end ]; do
  kill -0 "$pid" 2>/dev/null || fail "the program ended"
  [ $SECONDS -ge $next_sample ] && { sample; next_sample=$((next_sample + 30)); }
  if [ $SECONDS -ge $next_dialog ]; then
    dialog
    next_dialog=$((next_dialog + 120))
  fi
  # The alarm's minute 35 lasts 2 real seconds; silence it 5 s after it began.
  fake_s=$(fake_seconds)
  if [ $((fake_s / 60 % 60)) = 35 ] && [ $silence_at -lt $SECONDS ]; then silence_at=$((SECONDS + 5)); fi
  if [ $silence_at -ge 0 ] && [ $SECONDS -ge $silence_at ]; then
    xdotool mousemove $((200 + 20)) $((150 + 60)) click 1
    silence_at=-1
  fi
  sleep 0.5
done
sample
e2e_stop_app
