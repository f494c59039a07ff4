#!/usr/bin/env bash
# Exit time: from "Yes" on the Exit question to the end of the process, as the user chooses
# it (tray icon, menu, Exit, Return), idle and while an alarm rings. Prints each run and the
# median; asserts nothing.
#   bench/exit_time.sh [folder of the built program] [runs]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export E2E_DEADLINE=0  # a measurement takes as long as it takes
source "$here/../tests/e2e/lib.sh" "${1:-$here/../build/out}"
runs=${2:-5}

idle=$(printf '%s\r\n' "[Position]" "Left=200" "Top=150" "Visible=1")
ringing=$(printf '%s\r\n' "[Position]" "Left=200" "Top=150" "Visible=1" "[Signal]" "Interval=0" \
  "[Alarm]" "UseSoundCard=1" "UsePCSpeaker=1" "SCmode=3" "PCmode=5" \
  "[Alarms]" "Count=1" "0Caption=Wake" "0Time=07:30" "0DOF=1111111" "0Enabled=1")

e2e_start_x
ended() { ! kill -0 "$E2E_APP_PID" 2>/dev/null; }

# One run: the program started with config $1 (and at time $2), left for $3 seconds, then
# Exit, Yes; prints the milliseconds from the key to the process's end.
one_exit() {
  e2e_install "$1"
  e2e_start_app ${2:+"$2"}
  e2e_wait_window
  e2e_wait_tray
  sleep "$3"
  read -r tx ty < <(e2e_tray_icon_point)
  if [ -n "$2" ]; then
    # The first click on the tray icon silences the alarm; the menu comes with the next.
    xdotool mousemove "$tx" "$ty" click 1
    sleep 0.3
  fi
  xdotool mousemove "$tx" "$ty" click 1
  wait_for e2e_find_window Dawnrook || fail "no menu from the tray icon"
  xdotool key Up Return
  e2e_wait_for_window Close >/dev/null || fail "no question after Exit"
  sleep 0.3
  local start end
  start=$(e2e_now)
  xdotool key Return
  while kill -0 "$E2E_APP_PID" 2>/dev/null; do sleep 0.002; done
  end=$(e2e_now)
  wait "$E2E_APP_PID" || true
  E2E_APP_PID=
  [ -z "${EXIT_TIME_LOG:-}" ] || cat "$E2E_TMP/app.log" >>"$EXIT_TIME_LOG"
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.0f\n", (b - a) * 1000 }'
}

report() {
  local label=$1
  shift
  printf '%s:' "$label"
  printf ' %s' "$@"
  printf ' ms; median %s ms\n' "$(printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 }
    END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }')"
}

times=()
for ((r = 0; r < runs; r++)); do times+=("$(one_exit "$idle" "" 1)"); done
report "idle, Exit -> Yes to the process's end" "${times[@]}"
times=()
for ((r = 0; r < runs; r++)); do times+=("$(one_exit "$ringing" "2026-12-14 07:29:58" 3.5)"); done
report "after a ringing alarm, Exit -> Yes to the end" "${times[@]}"
