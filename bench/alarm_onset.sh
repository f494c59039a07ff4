#!/usr/bin/env bash
# Alarm onset: from the start of an alarm's minute to its first sound, for the real program
# on Xvfb with a tray host, its audio captured by SDL's disk driver. Each run starts the
# program three seconds before the minute (faketime), so the sound device is still closed
# when the alarm comes: the figure includes the tick's lag, loading SDL, opening the device
# and the first mixed buffer. Prints every run and the median; asserts nothing.
#   bench/alarm_onset.sh [folder of the built program] [runs]
#
# Timing: the capture starts when the device opens (at the alarm), so the first sound's
# sample offset says nothing about the minute. The disk driver writes one mixed buffer at a
# time as the device would play it (a short burst at the open, then about one 1024-frame
# buffer per 23 ms); the file's size is logged every few milliseconds with the wall-clock
# time (e2e_audio_clock), and the first sound is placed at the moment its buffer reached
# the file (late by one poll at most, about 5 ms). faketime keeps the real clock's fraction of a second, so the program is
# started just after a whole second and its fake minute begins exactly 3 s after that second.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/e2e/lib.sh" "${1:-$here/../build/out}"
runs=${2:-7}

config=$(printf '%s\r\n' "[Signal]" "Interval=0" \
  "[Alarm]" "UseSoundCard=1" "SCmode=2" "UsePCSpeaker=0" \
  "[Alarms]" "Count=1" "0Caption=Wake" "0Time=07:30" "0DOF=1111111" "0Enabled=1")
e2e_start_x
heard() { [ -n "$(e2e_first_sound)" ]; }

results=()
for ((run = 1; run <= runs; run++)); do
  e2e_install "$config"
  e2e_align_second
  e2e_start_app "2026-12-14 07:29:57"
  e2e_audio_clock
  clock_pid=${E2E_PIDS[-1]}
  minute=$((E2E_LAUNCH_SECOND + 3))
  if E2E_WAIT=8 wait_for heard; then
    onset=$(e2e_time_of_byte "$(e2e_first_sound)")
    ms=$(awk -v a="$minute" -v b="$onset" 'BEGIN { printf "%.0f", (b - a) * 1000 }')
    results+=("$ms")
    printf 'run %d: %5d ms\n' "$run" "$ms"
  else
    printf 'run %d: no sound\n' "$run"
  fi
  e2e_stop_app
  kill "$clock_pid" 2>/dev/null || true
  wait "$clock_pid" 2>/dev/null || true
  unset 'E2E_PIDS[-1]'
done

[ ${#results[@]} -gt 0 ] || exit 1
printf '%s\n' "${results[@]}" | sort -n | awk -v runs="$runs" '
  { v[NR] = $1 }
  END {
    median = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "alarm onset over %d of %d runs: median %.0f ms, min %d ms, max %d ms\n", NR, runs, median, v[1], v[NR]
    printf "target: max <= 1000 ms, median <= 600 ms: %s\n", (v[NR] <= 1000 && median <= 600 && NR == runs) ? "met" : "MISSED"
  }'
