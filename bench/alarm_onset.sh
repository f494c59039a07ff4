#!/usr/bin/env bash
# Alarm onset at the sound server: from the start of an alarm's minute to its first sample
# heard at the sink, on a private PulseAudio and a private PipeWire (wireplumber,
# pipewire-pulse), each with a null sink recorded by bench/capture.cpp. Prints every run and a
# table; asserts nothing.
#   bench/alarm_onset.sh [--quick] [build folder] [runs]
# ONSET_PROGRAM=folder times the program in that folder (another build of it) instead;
# ONSET_MODES picks what is timed (default "armed signal tick program"), ONSET_SERVERS the
# servers (default "pulseaudio pipewire").
#
# Each run has its own minute, a whole second of the real clock a few seconds ahead, and
# before it a marker tone that the capture program plays at a moment it knows (2 s before the
# minute; the moment its stream says the tone will sound): where the markers land in the
# capture is the capture path's own delay (the median over the server's runs), taken off the
# figures. A negative figure is a sound heard before the minute. What sounds at the minute:
#   armed    the sound output alone (tests/e2e/sound_probe): the device opened 5 s ahead and
#            the ring armed for the minute every second (PlayAt), then played again 3 ms
#            after it, as the alarm engine's tick does: how an armed alarm sounds;
#   signal   the same for the timed signal (played once, role "event");
#   tick     the ring not armed: the device opened ahead, the play 3 ms after the minute;
#   program  the real program (an alarm at 07:30, its clock set by FAKETIME="+offset", which
#            keeps the real clock's fraction of a second), as its engine calls the output now.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
runs=7
if [ "${1:-}" = --quick ]; then
  runs=3
  shift
fi
build=${1:-$here/../build}
runs=${2:-$runs}
export E2E_DEADLINE=0  # a measurement takes as long as it takes
source "$here/../tests/e2e/lib.sh" "$build/out"
source "$here/pulse.sh"
probe=$build/tests/sound_probe
[ -x "$probe" ] || fail "$probe is missing: build with DAWNROOK_TESTS=ON"
for tool in python3 g++ pkg-config faketime; do
  command -v $tool >/dev/null || fail "$tool is missing (scripts/deps.sh --bench)"
done
faketime_lib=$(e2e_faketime_lib)

program_dir=${ONSET_PROGRAM:-$build/out}
config=$(printf '%s\r\n' "[Signal]" "Interval=0" \
  "[Alarm]" "UseSoundCard=1" "SCmode=2" "UsePCSpeaker=0" \
  "[Alarms]" "Count=1" "0Caption=Wake" "0Time=07:30" "0DOF=1111111" "0Enabled=1" \
  "[Position]" "Left=200" "Top=150" "Visible=1")
e2e_start_x
e2e_install "$config"
base_config=$config

# A whole second of the real clock $1 seconds or more ahead.
minute_ahead() { echo $((${EPOCHREALTIME%[.,]*} + 1 + $1)); }

# One run of $1 (a mode) on the server: prints "<ms from the minute to the sound in the
# capture> <ms from the marker's moment to the marker in the capture>", or "-".
run_once() {
  local mode=$1 lead=6 minute marker heard marker_heard pid
  minute=$(minute_ahead $lead)
  marker=$((minute - 2))
  bench_marker "$marker"
  case $mode in
    armed | signal | tick)
      local file=$E2E_OUT/ring_2.wav role=alarm how=--at loop=--loop name="Alarm: Wake"
      [ "$mode" = signal ] && file=$E2E_OUT/signal_2.wav role=event loop= name=Signal
      [ "$mode" = tick ] && how=--tick
      "$probe" --name "$name" --role "$role" --full --play "$file" $loop $how "$minute" \
        --tick-ms 3 --prepare-ms 5000 --hold-ms 1000 >"$E2E_TMP/probe.out" 2>&1 &
      pid=$!
      ;;
    program)
      e2e_install "$base_config"
      cp "$program_dir/dawnrook" "$E2E_APP/dawnrook"
      local offset=$(($(date -u -d "2026-12-14 07:30:00" +%s) - minute))
      LD_PRELOAD="$faketime_lib" FAKETIME="$(printf '%+d' $offset)" FAKETIME_DONT_FAKE_MONOTONIC=1 \
        "$E2E_APP/dawnrook" >"$E2E_TMP/app.log" 2>&1 &
      pid=$!
      ;;
  esac
  sleep "$(awk -v t="$minute" -v n="$(e2e_now)" 'BEGIN { d = t + 1.5 - n; print (d > 0 ? d : 0) }')"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  sleep 0.3
  marker_heard=$(capture_onset $((marker - 1)) $((minute - 1)))
  heard=$(capture_onset $((minute - 1)))
  if [ -z "$marker_heard" ] || [ -z "$heard" ] || ! grep -qx "$marker.000000" "$E2E_TMP/markers.played"; then
    echo "-"
    return
  fi
  awk -v h="$heard" -v m="$minute" -v mh="$marker_heard" -v mm="$marker" \
    'BEGIN { printf "%.1f %.1f\n", (h - m) * 1000, (mh - mm) * 1000 }'
}

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR) print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

modes=${ONSET_MODES:-armed signal tick program}
servers=${ONSET_SERVERS:-pulseaudio pipewire}
for server in $servers; do
  echo "--- $server" >&2
  ( # each server in a subshell of its own: its processes and variables end with it
    E2E_PIDS=()
    trap 'e2e_end_processes "${E2E_PIDS[@]}"' EXIT
    bench_start_pulse "$server"
    capture_start
    : >"$E2E_TMP/$server.runs"
    for ((run = 1; run <= runs; run++)); do
      for mode in $modes; do
        read -r raw path < <(run_once "$mode")
        echo "$server $mode run $run: ${raw} ms in the capture, marker ${path:--} ms" >&2
        [ "$raw" = "-" ] || echo "$mode $raw $path" >>"$E2E_TMP/$server.runs"
      done
    done
    capture_stop
  )
done

# The capture path's delay on a server: the median over all its markers (a marker whose own
# stream stalled would otherwise spoil its run's figure).
echo
echo "$(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg), $runs runs"
echo "| server | what | median | max | largest from the minute | runs | capture path |"
echo "|---|---|---|---|---|---|---|"
for server in $servers; do
  path=$(awk '{ print $3 }' "$E2E_TMP/$server.runs" | median)
  for mode in $modes; do
    awk -v m="$mode" -v p="${path:-0}" '$1 == m { print $2 - p }' "$E2E_TMP/$server.runs" \
      >"$E2E_TMP/$server.$mode"
    sort -n "$E2E_TMP/$server.$mode" | awk -v s="$server" -v m="$mode" -v p="$path" '
      { v[NR] = $1; a = $1 < 0 ? -$1 : $1; if (a > far) far = a }
      END {
        if (!NR) { printf "| %s | %s | no sound | | | 0 | |\n", s, m; exit }
        med = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "| %s | %s | %.1f ms | %.1f ms | %.1f ms | %d | %.1f ms |\n", s, m, med, v[NR], far, NR, p }'
  done
done
echo
for server in $servers; do
  for mode in $modes; do
    echo "$server $mode (ms): $(awk '{ printf "%.1f ", $1 }' "$E2E_TMP/$server.$mode")"
  done
  echo "$server markers (ms): $(awk '{ printf "%s ", $3 }' "$E2E_TMP/$server.runs")"
done
