#!/usr/bin/env bash
# A week of use, simulated: the program runs on Xvfb with a tray host and a PulseAudio null
# sink, its wall clock read from libfaketime's time file (with faketime_wake beside it, so a
# jump reaches it as a set of the clock does). The script moves the clock from one moment of
# use to the next, 2 s before each: the timed signal every 10 minutes, an alarm at 35 minutes
# past every hour, silenced with a click after 5 s, and the dialog opened and closed every 2
# hours. Between two moments it waits until the sound device has closed again (the streams
# opened on the server have all gone), so that each moment opens the device anew, as it does
# in a real day; the device closes SOAK_IDLE_CLOSE_MS after the last sound (1000 unless set;
# the program's own is 10 s), so a simulated day takes some eighteen real minutes. Prints
# resident and written memory, threads and open files, and the streams opened on the sound
# server so far, at the start and after each simulated day, and the growth of written memory
# since the first idle figure; asserts nothing.
#   bench/soak.sh [folder of the built program] [simulated days, 7 for a week]
# BENCH_BUILD: the build folder that has tests/faketime/faketime_wake.so (default: build/).
# SOAK_HOURS=N: N simulated hours instead, for a quick look.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export E2E_DEADLINE=0  # a measurement takes as long as it takes
source "$here/../tests/e2e/lib.sh" "${1:-$here/../build/out}"
hours=${SOAK_HOURS:-$((${2:-7} * 24))}
export E2E_FAKETIME_WAKE=${E2E_FAKETIME_WAKE:-${BENCH_BUILD:-$here/../build}/tests/faketime/faketime_wake.so}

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

# The program's clock reads $1 (seconds since the epoch) now, and runs on from there. The file
# is replaced whole, so that no look at it finds it half written.
timefile=$E2E_TMP/clock
clock_at() {
  awk -v t="$1" -v n="$(e2e_now)" 'BEGIN { printf "%+.3f\n", t - n }' >"$timefile.new"
  mv "$timefile.new" "$timefile"
}
monday=$(date -u -d "2026-12-14 00:00:00" +%s)
clock_at $((monday - 60))
# Each stream the program opens on the server, to count what sounded.
pactl subscribe >"$E2E_TMP/server.events" 2>&1 &
E2E_PIDS+=($!)
DAWNROOK_BENCH_IDLE_CLOSE_MS=${SOAK_IDLE_CLOSE_MS:-1000} e2e_start_app_clock_file "$timefile"
pid=$E2E_APP_PID
e2e_wait_window

written_kb() { awk '/^Private_Dirty:|^Swap:/ { kb += $2 } END { print kb + 0 }' /proc/$pid/smaps_rollup; }
sample() {
  printf '%-8s RSS %6d kB  written %6d kB  threads %2d  files %3d  streams %4d  (%d real s)\n' \
    "$1" "$(awk '/^VmRSS/ { print $2 }' /proc/$pid/status)" "$(written_kb)" \
    "$(ls /proc/$pid/task | wc -l)" "$(ls /proc/$pid/fd | wc -l)" \
    "$(grep -c "'new' on sink-input" "$E2E_TMP/server.events" || true)" $SECONDS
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
  sleep 1
}
streams_opened() { grep -c "'new' on sink-input" "$E2E_TMP/server.events" || true; }
streams_closed() { grep -c "'remove' on sink-input" "$E2E_TMP/server.events" || true; }
# Waits for a stream beyond the $1 opened so far (the moment's sound), then for every stream
# to have gone and stayed gone for a second (a stream renamed closes and opens anew).
more_opened() { [ "$(streams_opened)" -gt "$1" ]; }
device_closed() { [ "$(streams_opened)" = "$(streams_closed)" ]; }
wait_moment_done() {
  E2E_WAIT=10 wait_for more_opened "$1" || true
  local quiet=0
  while [ $quiet -lt 5 ]; do
    if device_closed; then quiet=$((quiet + 1)); else quiet=0; fi
    sleep 0.2
  done
}
alive() { kill -0 "$pid" 2>/dev/null || fail "the program ended"; }
# "kB name" of written memory per mapped file ([heap], [anon] and the like by name).
written_split() {
  awk '/^[0-9a-f]+-[0-9a-f]+ / { name = NF >= 6 ? $6 : "[anon]"; sub(/.*\//, "", name); next }
    /^Private_Dirty:|^Swap:/ { kb[name] += $2 }
    END { for (n in kb) print kb[n], n }' /proc/$pid/smaps | sort -k2
}

SECONDS=0
echo "soak: $hours simulated hours"
sleep 5
sample start
first=$(written_kb)
written_split >"$E2E_TMP/split.start"
for ((h = 0; h < hours; h++)); do
  hour=$((monday + h * 3600))
  for m in 0 10 20 30 35 40 50; do
    alive
    opened=$(streams_opened)
    clock_at $((hour + m * 60 - 2))
    if [ $m = 35 ]; then
      sleep 7 # it rings from 2 s on
      xdotool mousemove $((200 + 20)) $((150 + 60)) click 1
    fi
    wait_moment_done "$opened"
    if [ $m = 0 ] && [ $((h % 2)) = 0 ]; then
      clock_at $((hour + 5 * 60))
      dialog
    fi
  done
  if [ $(((h + 1) % 24)) = 0 ] || [ $((h + 1)) = "$hours" ]; then
    sample "$([ $(((h + 1) % 24)) = 0 ] && echo "day $(((h + 1) / 24))" || echo "hour $((h + 1))")"
    echo "         written since the first idle figure: $(($(written_kb) - first)) kB"
  fi
done
written_split >"$E2E_TMP/split.end"
echo "grown most: $(join -1 2 -2 2 -a 1 -a 2 -e 0 -o 0,1.1,2.1 "$E2E_TMP/split.end" \
  "$E2E_TMP/split.start" | awk '{ print $2 - $3, $1 }' | sort -nr | head -n 6 |
  awk '{ printf "%s%s %d kB", (NR > 1 ? ", " : ""), $2, $1 }')"
e2e_stop_app
