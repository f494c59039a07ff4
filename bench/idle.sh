#!/usr/bin/env bash
# Start-up time, idle memory and idle CPU of Dawnrook beside `xclock -update 1`, in one run
# on one Xvfb with a tray host. Prints a table; asserts nothing.
#   bench/idle.sh [folder of the built program] [idle seconds for the CPU figure]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/../build/out}
cpu_secs=${2:-60}
runs=5
tmp=$(mktemp -d /tmp/dawnrook-bench.XXXXXX)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$tmp/display" >/dev/null 2>&1 &
pids+=($!)
until [ -s "$tmp/display" ]; do sleep 0.05; done
export DISPLAY=":$(head -n1 "$tmp/display")"
until xdpyinfo >/dev/null 2>&1; do sleep 0.05; done
trayer --edge top --align right --widthtype pixel --width 120 --height 24 >/dev/null 2>&1 &
pids+=($!)
sleep 1

mkdir -p "$tmp/app"
cp "$out/dawnrook" "$out"/*.wav "$tmp/app/"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null

now_ms() { date +%s%3N; }
# Milliseconds from launch until a visible window with that exact name is mapped.
time_to_window() {
  local name=$1
  shift
  local start end pid
  start=$(now_ms)
  "$@" >/dev/null 2>&1 &
  pid=$!
  until xdotool search --onlyvisible --name "^$name\$" >/dev/null 2>&1; do sleep 0.005; done
  end=$(now_ms)
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo $((end - start))
}
median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

for prog in dawnrook xclock; do
  : >"$tmp/$prog.times"
  for _ in $(seq $runs); do
    if [ $prog = dawnrook ]; then
      rm -f "$tmp/app/config.cfg"
      time_to_window AClock "$tmp/app/dawnrook" >>"$tmp/$prog.times"
    else
      time_to_window xclock xclock -update 1 >>"$tmp/$prog.times"
    fi
    sleep 0.3
  done
done

# Both idle side by side.
"$tmp/app/dawnrook" >/dev/null 2>&1 &
dpid=$!
pids+=($dpid)
xclock -update 1 >/dev/null 2>&1 &
xpid=$!
pids+=($xpid)
sleep 5
rss() { awk '/^VmRSS/ {print $2}' "/proc/$1/status"; }
pss() { awk '/^Pss:/ {print $2}' "/proc/$1/smaps_rollup"; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
d_rss=$(rss $dpid) x_rss=$(rss $xpid) d_pss=$(pss $dpid) x_pss=$(pss $xpid)
d0=$(cpu_ticks $dpid) x0=$(cpu_ticks $xpid)
sleep "$cpu_secs"
d1=$(cpu_ticks $dpid) x1=$(cpu_ticks $xpid)
hz=$(getconf CLK_TCK)

printf '%-10s %22s %14s %14s %20s\n' program "start→window (median)" "RSS after 5s" "PSS after 5s" "CPU over ${cpu_secs}s idle"
for prog in dawnrook xclock; do
  if [ $prog = dawnrook ]; then r=$d_rss p=$d_pss c=$((d1 - d0)); else r=$x_rss p=$x_pss c=$((x1 - x0)); fi
  printf '%-10s %19s ms %11s kB %11s kB %17s ms\n' $prog "$(median <"$tmp/$prog.times")" "$r" "$p" \
    $((c * 1000 / hz))
  echo "           runs (ms): $(tr '\n' ' ' <"$tmp/$prog.times")"
done
