#!/usr/bin/env bash
# Every figure in one table: Dawnrook beside the least a Qt 6 clock can cost (bench/floor.cpp,
# built by the bench's own target), `xclock -update 1` and, where installed, GNOME Clocks,
# KAlarm and alarm-clock-applet (scripts/deps.sh --bench), in one run on one Xvfb with a tray
# host and a real PulseAudio server (a null sink, recorded by bench/capture.cpp). Asserts
# nothing.
#   bench/all.sh [--quick] [folder of the built program]
# --quick: fewer repetitions (3 starts, 3 onsets, 60 s of idle CPU rather than 180, 3 melody
# passes).
# BENCH_BUILD: the build folder the floor program (and faketime_wake, for the faked clocks) is
# built in (default: build/ beside bench/).
#
# Wakeups are the scheduler's run counts of all the process's threads
# (/proc/PID/task/*/schedstat): each time a thread was put on a CPU.
#
# Onsets are timed on the capture (bench/capture.cpp, 5 ms fragments, each logged as it
# arrives, so byte 0 is placed in time by the earliest bound over the log), less the capture
# path's own delay: before each timed minute the capture program plays a marker tone at a
# moment it knows, and the median of where the markers land is taken off every onset. The
# program's clock is set by FAKETIME="+offset", which keeps the real clock's fraction.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
quick=0
if [ "${1:-}" = --quick ]; then
  quick=1
  shift
fi
source "$here/../tests/e2e/lib.sh" "${1:-$here/../build/out}"
# The idle window is whole minutes: a clock that wakes once a minute shows 0 in a shorter one.
if [ $quick = 1 ]; then
  starts=3 onset_runs=3 cpu_secs=60 passes=3 ring_secs=10
else
  starts=5 onset_runs=7 cpu_secs=180 passes=8 ring_secs=20
fi
for tool in parec pulseaudio pactl python3 xclock xdotool xev g++ pkg-config cmake dbus-daemon; do
  command -v $tool >/dev/null || fail "$tool is missing (scripts/deps.sh --bench)"
done

build=${BENCH_BUILD:-$here/../build}
echo "building the floor program in $build" >&2
cmake -S "$here/.." -B "$build" -DDAWNROOK_BENCH=ON >"$E2E_TMP/cmake.log" 2>&1 ||
  fail "cmake: $(tail -n 5 "$E2E_TMP/cmake.log")"
cmake --build "$build" --target floor faketime_wake >>"$E2E_TMP/cmake.log" 2>&1 ||
  fail "the floor program did not build: $(tail -n 5 "$E2E_TMP/cmake.log")"
floor_program=$build/bench/floor
# The faked clocks here and in the scripts this one runs (lib.sh's e2e_faketime_lib).
export E2E_FAKETIME_WAKE=${E2E_FAKETIME_WAKE:-$build/tests/faketime/faketime_wake.so}

# --- sound server: a null sink on a private socket ---
source "$here/pulse.sh"
source "$here/peers.sh"
bench_start_pulse

e2e_start_x
e2e_install
# The peers' bus, started here: started inside a launch's subshell, it was never ended.
if [ -n "$(peers_installed)" ]; then peers_bus; fi
now_ms() { date +%s%3N; }
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)]; else print "-" }'; }
maximum() { sort -n | tail -n1; }
rss_kb() { awk '/^VmRSS/ { print $2 }' "/proc/$1/status"; }
# Memory the process wrote (private dirty pages and swap), and its proportional share.
written_kb() { awk '/^Private_Dirty:|^Swap:/ { kb += $2 } END { print kb + 0 }' "/proc/$1/smaps_rollup"; }
pss_kb() { awk '/^Pss:/ { print $2 }' "/proc/$1/smaps_rollup"; }
# CPU time of all the process's threads, from the scheduler's nanosecond account.
# "kB name" per mapped file ([heap], [anon] and the like by name), summed by name.
rss_split() {
  awk '/^[0-9a-f]+-[0-9a-f]+ / { name = NF >= 6 ? $6 : "[anon]"; sub(/.*\//, "", name); next }
    /^Rss:/ { rss[name] += $2 }
    END { for (n in rss) print rss[n], n }' "/proc/$1/smaps" | sort -k2
}
mb() { awk -v k="$1" 'BEGIN { printf "%.1f MB", k / 1024 }'; }

# Run in the background as `launch NAME &`: exec keeps $! the program's own process.
launch() {
  case $1 in
    dawnrook) exec "$E2E_APP/dawnrook" ;;
    floor) exec "$floor_program" ;;
    xclock) exec xclock -update 1 ;;
    rest-*) dawnrook_copy_launch "$1" ;;
    *) peers_launch "$1" ;;
  esac
}
window_name() {
  case $1 in
    dawnrook) echo AClock ;;
    floor) echo Floor ;;
    xclock) echo xclock ;;
  esac
}

# --- start → visible window ---
echo "start → window, $starts runs each" >&2
declare -A start_ms start_runs
for prog in dawnrook floor xclock; do
  times=()
  for ((k = 0; k < starts; k++)); do
    rm -f "$E2E_APP/config.cfg"
    t0=$(now_ms)
    launch $prog >/dev/null 2>&1 &
    pid=$!
    until xdotool search --onlyvisible --name "^$(window_name $prog)\$" >/dev/null 2>&1; do
      sleep 0.005
    done
    times+=($(($(now_ms) - t0)))
    kill $pid
    wait $pid 2>/dev/null || true
    sleep 0.3
  done
  start_ms[$prog]="$(printf '%s\n' "${times[@]}" | median) ms"
  start_runs[$prog]="${times[*]}"
done

# --- at rest, side by side: Dawnrook shown (seconds off, as it starts), hidden to the tray,
# with the quarter indicator and with the flashing one; the floor, xclock and the peers ---
echo "idle memory, then ${cpu_secs} s of idle CPU and wakeups" >&2
rm -f "$E2E_APP/config.cfg"
at() { printf '[Position]\r\nLeft=%d\r\nTop=%d\r\nVisible=%d\r\n' "$@"; }
# One substitution per file: each would drop the trailing line end, and the next section's
# name would join the last line of the one before.
dawnrook_copy rest-hidden "$(at 300 100 0)"
dawnrook_copy rest-quarter "$(at 400 100 1; printf '[OSD]\r\nSeconds=1\r\n')"
dawnrook_copy rest-flash "$(at 500 100 1; printf '[OSD]\r\nSeconds=1\r\nFlashSI=1\r\n')"
peers_gnome_clocks_settings
rest_progs=(dawnrook rest-hidden rest-quarter rest-flash floor xclock $(peers_installed))
declare -A pid_of rss5 written5 pss5 cpu runs
for prog in "${rest_progs[@]}"; do
  launch $prog >"$E2E_TMP/$prog.log" 2>&1 &
  pid_of[$prog]=$!
  E2E_PIDS+=($!)
done
sleep 5
for prog in "${rest_progs[@]}"; do
  rss5[$prog]=$(rss_kb ${pid_of[$prog]})
  written5[$prog]=$(written_kb ${pid_of[$prog]})
  pss5[$prog]=$(pss_kb ${pid_of[$prog]})
done
sleep 10 # the peers' own start-up work is over
for prog in "${rest_progs[@]}"; do threads_snapshot ${pid_of[$prog]} "$E2E_TMP/rest.$prog.0"; done
sleep "$cpu_secs"
for prog in "${rest_progs[@]}"; do
  threads_snapshot ${pid_of[$prog]} "$E2E_TMP/rest.$prog.1"
  if kill -0 ${pid_of[$prog]} 2>/dev/null; then
    read -r r n < <(threads_delta "$E2E_TMP/rest.$prog.0" "$E2E_TMP/rest.$prog.1")
    runs[$prog]=$(awk -v r="$r" -v s="$cpu_secs" 'BEGIN { printf "%.1f", r * 60 / s }')
    cpu[$prog]=$(awk -v n="$n" 'BEGIN { printf "%d", n / 1e6 }')
  else
    runs[$prog]=- cpu[$prog]="ended"
  fi
done
for prog in "${rest_progs[@]}"; do
  [ "$prog" = dawnrook ] && continue
  kill ${pid_of[$prog]} 2>/dev/null || true
  wait ${pid_of[$prog]} 2>/dev/null || true
done
# The first open of the dialog, from the command to its window on the screen (after the idle
# CPU is taken, so that building the dialog is not counted as idle): the moment the window
# manager maps its frame, as an X client watching the root window hears it. (Polling for the
# window with xwininfo added its own 60-90 ms of process starts to the figure.)
map_log=$E2E_TMP/dialog-map.log
(xev -root -event substructure | while IFS= read -r line; do
  [[ $line == MapNotify* ]] && echo "${EPOCHREALTIME/,/.}"
done) >"$map_log" 2>/dev/null &
map_watch=$!
sleep 1  # xev has selected the events
open_from=$(e2e_now)
"$E2E_APP/dawnrook" --configure >/dev/null 2>&1 || true
until [ -s "$map_log" ]; do
  awk -v a="$open_from" -v n="$(e2e_now)" 'BEGIN { exit !(n - a < 10) }' || fail "the dialog did not open"
  sleep 0.01
done
e2e_wait_for_window "Dawnrook configuration" >/dev/null || fail "what was mapped is not the dialog"
dialog_ms=$(awk -v a="$open_from" -v m="$(head -n1 "$map_log")" 'BEGIN { printf "%d", (m - a) * 1000 }')
pkill -P "$map_watch" 2>/dev/null || true
kill "$map_watch" 2>/dev/null || true
kill ${pid_of[dawnrook]}
wait ${pid_of[dawnrook]} 2>/dev/null || true

# --- Dawnrook under a fake clock: its own start, sounds, exit ---
faketime_lib=$(e2e_faketime_lib)

# --- ringing, side by side: Dawnrook's alarm and GNOME Clocks' ---
echo "ringing, $ring_secs s" >&2
ring_side_by_side "$ring_secs" "$faketime_lib"
# Starts the program with its clock at 07:30:00 (UTC) $1 seconds from the next whole second,
# by an offset from the real clock, so that a slow start does not move the minute; sets
# minute_at to that real second.
start_faked() {
  local now=${EPOCHREALTIME%[.,]*}
  minute_at=$((now + 1 + $1))
  local offset=$(($(date -u -d "2026-12-14 07:30:00" +%s) - minute_at))
  LD_PRELOAD="$faketime_lib" FAKETIME="$(printf '%+d' $offset)" FAKETIME_DONT_FAKE_MONOTONIC=1 \
    "$E2E_APP/dawnrook" >"$E2E_TMP/app.log" 2>&1 &
  E2E_APP_PID=$!
}
# The first loud moment in the capture from $1 on, waiting for it until real time $2.
heard_from() {
  local at
  while :; do
    at=$(capture_onset "$1")
    [ -n "$at" ] && { echo "$at"; return; }
    [ "${EPOCHREALTIME%[.,]*}" -lt "$2" ] || return 0
    sleep 0.1
  done
}
# A marker 2 s before the minute $1, to measure the capture path in the same run; prints
# the milliseconds from its moment to where the capture has it (after the minute has come).
marker_for() { bench_marker $(($1 - 2)); }
marker_ms() {
  local at
  at=$(capture_onset $(($1 - 3)) $(($1 - 1)))
  [ -n "$at" ] && awk -v a="$at" -v m=$(($1 - 2)) 'BEGIN { printf "%.1f\n", (a - m) * 1000 }'
}
tray_found() { [ -n "$(e2e_tray_icon_point)" ]; }
tray_point() {
  wait_for tray_found || return 1
  e2e_tray_icon_point
}
# Exit → Yes from the tray menu; prints the milliseconds from Yes to the process's end.
exit_time() {
  local tx ty t0 k try
  read -r tx ty < <(tray_point) || {
    echo "exit: no tray icon" >&2
    return 1
  }
  # A click that lands while a sound still rings silences it instead of opening the menu,
  # and keys may reach a menu before it has the keyboard: try again from the start.
  for try in 1 2 3 4; do
    xdotool mousemove "$tx" "$ty" click 1
    if E2E_WAIT=3 wait_for e2e_find_window Dawnrook; then
      sleep 0.2
      xdotool key Up Return
      E2E_WAIT=3 wait_for e2e_find_window Close && break
      echo "exit: no Close box (try $try)" >&2
      xdotool key Escape
    else
      echo "exit: no menu (try $try)" >&2
    fi
    [ "$try" -lt 4 ] || return 1
  done
  sleep 0.2
  t0=$(now_ms)
  xdotool key Return
  for ((k = 0; k < 2500; k++)); do
    kill -0 "$E2E_APP_PID" 2>/dev/null || break
    sleep 0.002
  done
  echo $(($(now_ms) - t0))
  wait "$E2E_APP_PID" 2>/dev/null || true
  E2E_APP_PID=
}

position=$'[Position]\r\nLeft=200\r\nTop=150\r\nVisible=1\r\n'
# Runs of one sound at the start of a minute; $1 names it, $2 is config.cfg. Each run starts
# the program 8 s before the minute, times the first sound, then ends it with Exit → Yes
# while the device is still open.
onsets() {
  local what=$1 config=$2 run at ms path lead=8
  : >"$E2E_TMP/$what.onsets"
  for ((run = 1; run <= onset_runs; run++)); do
    e2e_install "$position$config"
    start_faked $lead
    local minute=$minute_at
    marker_for "$minute"
    # A signal every minute sounds at start too: only what comes within a second of the
    # minute counts.
    sleep $((lead - 1))
    at=$(heard_from $((minute - 1)) $((minute + 6)))
    path=$(marker_ms "$minute")
    if [ -n "$at" ] && [ -n "$path" ]; then
      ms=$(awk -v a="$minute" -v b="$at" 'BEGIN { printf "%.1f", (b - a) * 1000 }')
      echo "$ms $path" >>"$E2E_TMP/$what.onsets"
      echo "$what onset run $run: $ms ms in the capture, marker $path ms" >&2
    else
      echo "$what onset run $run: no sound (or no marker)" >&2
    fi
    # Silence (a click on the tray icon stops the alert) and leave through the menu.
    if [ "$what" = alarm ]; then
      read -r tx ty < <(tray_point) && xdotool mousemove "$tx" "$ty" click 1
      sleep 0.3
    fi
    if ms=$(exit_time) && [ -n "$ms" ]; then echo "$ms" >>"$E2E_TMP/exit.times"; fi
    e2e_stop_app
  done
}
# The capture path's delay: the median of every marker of the run.
capture_path() { cat "$E2E_TMP"/*.onsets "$E2E_TMP/again.marker" 2>/dev/null | awk '{ print $2 }' | median; }
summary() { # file of figures
  local n
  n=$(wc -l <"$1")
  [ "$n" -gt 0 ] || { echo "no sound"; return; }
  awk -v p="$(capture_path)" '{ print $1 - p }' "$1" >"$1.net"
  echo "median $(median <"$1.net") ms, max $(maximum <"$1.net") ms ($n of $onset_runs)"
}

capture_start
echo "alarm onset, $onset_runs runs" >&2
: >"$E2E_TMP/exit.times"
onsets alarm "$(printf '%s\r\n' "[Signal]" "Interval=0" \
  "[Alarm]" "UseSoundCard=1" "SCmode=2" "UsePCSpeaker=0" \
  "[Alarms]" "Count=1" "0Caption=Wake" "0Time=07:30" "0DOF=1111111" "0Enabled=1")"
echo "signal onset, $onset_runs runs" >&2
onsets signal "$(printf '%s\r\n' "[Signal]" "Interval=1" "UseSoundCard=1" "SCmode=2" \
  "UsePCSpeaker=0")"

# --- memory after use: the dialog opened and closed, an alarm rung 5 s and silenced ---
echo "memory after use" >&2
e2e_install "$position$(printf '%s\r\n' "[Alarm]" "UseSoundCard=1" "SCmode=2" "UsePCSpeaker=1" \
  "PCmode=4" "[Alarms]" "Count=2" "0Caption=Wake" "0Time=07:30" "0DOF=1111111" "0Enabled=1" \
  "1Caption=Tea" "1Time=07:31" "1DOF=1111111" "1Enabled=1")"
start_faked 20
alarm_at=$minute_at
sleep 5
use_rss0=$(rss_kb "$E2E_APP_PID")
rss_split "$E2E_APP_PID" >"$E2E_TMP/split.idle"
xdotool mousemove $((200 + 74)) $((150 + 10)) click 1
wait_for e2e_find_window Dawnrook || fail "no menu"
xdotool key Down Return
dialog=$(e2e_wait_for_window "Dawnrook configuration") || fail "the dialog did not open"
read -r dx dy _ _ < <(e2e_geometry "$dialog")
sleep 1
xdotool mousemove $((dx + 288 + 37)) $((dy + 260 + 12)) click 1
closed() { [ -z "$(e2e_find_window "Dawnrook configuration")" ]; }
wait_for closed || fail "the dialog did not close"
use_rss_dialog=$(rss_kb "$E2E_APP_PID")
sleep "$(awk -v t="$alarm_at" -v n="$(e2e_now)" 'BEGIN { d = t + 5 - n; print (d > 0 ? d : 0) }')"
use_rss_ring=$(rss_kb "$E2E_APP_PID")
xdotool mousemove $((200 + 20)) $((150 + 60)) click 1
sleep 20
use_rss=$(rss_kb "$E2E_APP_PID")
use_written=$(written_kb "$E2E_APP_PID")
use_threads=$(ls "/proc/$E2E_APP_PID/task" | wc -l)
rss_split "$E2E_APP_PID" >"$E2E_TMP/split.used"
growth=$(join -1 2 -2 2 -a 1 -a 2 -e 0 -o 0,1.1,2.1 "$E2E_TMP/split.used" "$E2E_TMP/split.idle" |
  awk '{ print $2 - $3, $1 }' | sort -nr | head -n 8 | awk '{ printf "%s%s %d kB", (NR > 1 ? ", " : ""), $2, $1 }')
# The next alarm, a minute later: the device closed and the memory was given back after the
# first, so what it needs is read in again.
again_at=$((alarm_at + 60))
marker_for "$again_at"
sleep "$(awk -v t="$again_at" -v n="$(e2e_now)" 'BEGIN { d = t + 3 - n; print (d > 0 ? d : 0) }')"
again_ms=-
again_at_heard=$(heard_from $((again_at - 1)) $((again_at + 3)))
again_path=$(marker_ms "$again_at")
[ -n "$again_path" ] && echo "- $again_path" >"$E2E_TMP/again.marker"
if [ -n "$again_at_heard" ]; then
  again_ms=$(awk -v a="$again_at" -v b="$again_at_heard" -v p="$(capture_path)" \
    'BEGIN { printf "%.1f", (b - a) * 1000 - p }')
fi
echo "alarm onset after an earlier ring: $again_ms ms" >&2
read -r tx ty < <(tray_point) && xdotool mousemove "$tx" "$ty" click 1
sleep 12  # the device closes after 10 s without sound
if ms=$(exit_time) && [ -n "$ms" ]; then echo "$ms" >>"$E2E_TMP/exit.idle"; fi
e2e_stop_app
capture_stop

# --- melody passes, by bench/melody_timing.sh ---
echo "melody passes, $passes each" >&2
melodies=""
nominals=(610 610 610 610 1380 2200 1070 1070 620 620 620 620)
for m in $(seq 0 11); do
  "$here/melody_timing.sh" "$E2E_OUT" "$passes" "$m" "${nominals[$m]}" >"$E2E_TMP/melody.$m" 2>&1 ||
    true
  err=$(sed -n 's/^one pass: .*: \([-+][0-9.]* %\)$/\1/p' "$E2E_TMP/melody.$m")
  melodies+="${err:-n/a} "
  [ -n "$err" ] || echo "melody $((m + 1)): $(grep -v '^---' "$E2E_TMP/melody.$m" | tail -n1)" >&2
done

# --- the table ---
exit_open=$(median <"$E2E_TMP/exit.times")
exit_open_max=$(maximum <"$E2E_TMP/exit.times")
exit_idle=$(cat "$E2E_TMP/exit.idle" 2>/dev/null || echo -)
echo
echo "$(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)$([ $quick = 1 ] && echo ', --quick')"
printf '| %-42s | %-34s | %-12s | %-12s |\n' figure Dawnrook "Qt 6 floor" xclock
printf '|%s|%s|%s|%s|\n' "$(printf -- '-%.0s' {1..44})" "$(printf -- '-%.0s' {1..36})" \
  "$(printf -- '-%.0s' {1..14})" "$(printf -- '-%.0s' {1..14})"
row() { printf '| %-42s | %-34s | %-12s | %-12s |\n' "$@"; }
row "start -> visible window (median of $starts)" "${start_ms[dawnrook]}" "${start_ms[floor]}" \
  "${start_ms[xclock]}"
row "RSS 5 s after start" "$(mb "${rss5[dawnrook]}")" "$(mb "${rss5[floor]}")" "$(mb "${rss5[xclock]}")"
row "RSS after use (+20 s)" "$(mb "$use_rss")" "-" "-"
row "written (private dirty + swap) at 5 s" "$(mb "${written5[dawnrook]}")" "$(mb "${written5[floor]}")" \
  "$(mb "${written5[xclock]}")"
row "written after use (+20 s)" "$(mb "$use_written")" "-" "-"
row "PSS 5 s after start" "$(mb "${pss5[dawnrook]}")" "$(mb "${pss5[floor]}")" "$(mb "${pss5[xclock]}")"
row "first dialog open (command -> window)" "$dialog_ms ms" "-" "-"
row "CPU over $cpu_secs s idle" "${cpu[dawnrook]} ms" "${cpu[floor]} ms" "${cpu[xclock]} ms"
row "alarm onset" "$(summary "$E2E_TMP/alarm.onsets")" "-" "-"
row "signal onset" "$(summary "$E2E_TMP/signal.onsets")" "-" "-"
row "alarm onset, a minute after a ring" "$again_ms ms" "-" "-"
row "exit (Yes -> gone), device open" "median $exit_open ms, max $exit_open_max ms" "-" "-"
row "exit (Yes -> gone), device closed" "$exit_idle ms" "-" "-"
echo
echo "start runs (ms): Dawnrook ${start_runs[dawnrook]}; floor ${start_runs[floor]}; xclock ${start_runs[xclock]}"
echo "after use, same process: RSS at 5 s $(mb "$use_rss0"), after the dialog $(mb "$use_rss_dialog"), ringing $(mb "$use_rss_ring"), 20 s after silence $(mb "$use_rss") ($use_threads threads)"
echo "grown most after use: $growth"
echo "alarm onsets (ms): $(tr '\n' ' ' <"$E2E_TMP/alarm.onsets.net")"
echo "signal onsets (ms): $(tr '\n' ' ' <"$E2E_TMP/signal.onsets.net")"
echo "capture path (median of the markers): $(capture_path) ms"
echo "melody pass error, melodies 1 to 12: $melodies"

echo
echo "At rest ($cpu_secs s from 15 s after the start) and ringing ($ring_secs s from 3 s into the ring), side by side:"
printf '| %-40s | %-18s | %-15s | %-9s | %-9s | %-18s | %-17s |\n' program "wakeups a minute" "CPU ms a minute" RSS written \
  "ringing: wakeups/s" "ringing: CPU ms/s"
printf '|%s|%s|%s|%s|%s|%s|%s|\n' "$(printf -- '-%.0s' {1..42})" "$(printf -- '-%.0s' {1..20})" \
  "$(printf -- '-%.0s' {1..17})" "$(printf -- '-%.0s' {1..11})" "$(printf -- '-%.0s' {1..11})" \
  "$(printf -- '-%.0s' {1..20})" "$(printf -- '-%.0s' {1..19})"
per_minute() { awk -v c="$1" -v s="$cpu_secs" 'BEGIN { if (c ~ /^[0-9]+$/) printf "%.0f", c * 60 / s; else print c }'; }
rest_row() { # name prog [ringing prog]
  printf '| %-40s | %-18s | %-15s | %-9s | %-9s | %-18s | %-17s |\n' "$1" "${runs[$2]}" \
    "$(per_minute "${cpu[$2]}")" "$(mb "${rss5[$2]}")" "$(mb "${written5[$2]}")" \
    "${3:+${ring_rate[$3]:--}}" "${3:+${ring_cpu[$3]:--}}"
}
rest_row "Dawnrook shown, seconds off" dawnrook ring
rest_row "Dawnrook hidden to the tray" rest-hidden
rest_row "Dawnrook shown, quarter indicator" rest-quarter
rest_row "Dawnrook shown, flashing indicator" rest-flash
rest_row "Qt 6 floor (1 s timer)" floor
rest_row "xclock -update 1" xclock
for prog in $(peers_installed); do
  if [ $prog = gnome-clocks ]; then rest_row "$prog" $prog gnome-clocks; else rest_row "$prog" $prog; fi
done
echo "Dawnrook's threads ringing (wakeups a second): $ring_threads"
