#!/usr/bin/env bash
# Drift of the stopwatch (10 minutes) and of a 5-minute countdown against the monotonic
# clock, measured on the real dialog under the X11 platform on a private Xvfb. Prints a
# table and a summary; asserts nothing. Needs the timer_drift program: configure with
# -DDAWNROOK_BENCH=ON and build the target timer_drift.
#   bench/timer_drift.sh [build folder] [stopwatch seconds] [countdown seconds]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
program=$build/bench/timer_drift
[ -x "$program" ] || { echo "no $program (build with -DDAWNROOK_BENCH=ON)" >&2; exit 1; }

tmp=$(mktemp -d /tmp/dawnrook-bench.XXXXXX)
xvfb=
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$tmp/display" >/dev/null 2>&1 &
xvfb=$!
until [ -s "$tmp/display" ]; do sleep 0.05; done
export DISPLAY=":$(head -n1 "$tmp/display")" QT_QPA_PLATFORM=xcb TZ=UTC
until xdpyinfo >/dev/null 2>&1; do sleep 0.05; done

echo "timer drift on $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
"$program" "${2:-600}" "${3:-300}" 2> >(grep -v 'XDG_RUNTIME_DIR' >&2)
