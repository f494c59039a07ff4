# Sourced by the benchmarks after tests/e2e/lib.sh: a private sound server with a null sink
# "bench" (tests/e2e/sound_servers.sh), made the default for SDL, and bench/capture.cpp built
# to record that sink with markers.
source "$(dirname "${BASH_SOURCE[0]}")/../tests/e2e/sound_servers.sh"

# bench_start_pulse [pulseaudio|pipewire]
bench_start_pulse() {
  snd_start_server "${1:-pulseaudio}" bench
  # SDL's own choice on either server (its PulseAudio backend also under PipeWire).
  export SDL_AUDIODRIVER=pulseaudio
}

# Builds the capture program once into $E2E_TMP/capture.
bench_build_capture() {
  [ -x "$E2E_TMP/capture" ] && return 0
  g++ -O2 -std=c++20 -o "$E2E_TMP/capture" "$(dirname "${BASH_SOURCE[0]}")/capture.cpp" \
    $(pkg-config --cflags --libs libpulse-simple) -lpthread || fail "capture did not build"
}

# Records the sink "bench" into $E2E_TMP/capture.raw with its arrival log capture.times;
# markers are asked for with bench_marker. Sets capture_pid.
capture_start() {
  bench_build_capture
  capture=$E2E_TMP/capture.raw
  : >"$E2E_TMP/markers"
  : >"$E2E_TMP/markers.played"
  "$E2E_TMP/capture" bench "$capture" "$E2E_TMP/capture.times" "$E2E_TMP/markers" \
    2>"$E2E_TMP/capture.log" &
  capture_pid=$!
  E2E_PIDS+=($capture_pid)
  sleep 0.5
}
capture_stop() {
  kill "$capture_pid" 2>/dev/null || true
  wait "$capture_pid" 2>/dev/null || true
}

# A marker tone to sound at $1 (seconds since the epoch, at least 0.5 s ahead).
bench_marker() { echo "$1" >>"$E2E_TMP/markers"; }

# The moment (seconds since the epoch) the first loud sample sounded in the capture at or
# after $1 (and before $2), by the capture's own clock; nothing when there is none.
capture_onset() { python3 "$(dirname "${BASH_SOURCE[0]}")/onset.py" "$capture" \
  "$E2E_TMP/capture.times" "$@"; }
