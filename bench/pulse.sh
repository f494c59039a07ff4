# Sourced by the benchmarks after tests/e2e/lib.sh: a private PulseAudio server with a null
# sink "bench" on a socket of its own, made the default for SDL.
bench_start_pulse() {
  export HOME=$E2E_TMP/home XDG_RUNTIME_DIR=$E2E_TMP/run
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  pulse_socket=$E2E_TMP/pulse.sock
  printf '%s\n' "load-module module-null-sink sink_name=bench rate=44100" \
    "load-module module-native-protocol-unix auth-anonymous=1 socket=$pulse_socket" \
    "set-default-sink bench" >"$E2E_TMP/pulse.pa"
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no -F "$E2E_TMP/pulse.pa" \
    >"$E2E_TMP/pulse.log" 2>&1 &
  E2E_PIDS+=($!)
  export PULSE_SERVER=unix:$pulse_socket SDL_AUDIODRIVER=pulseaudio
  wait_for pactl info || fail "pulseaudio did not start: $(cat "$E2E_TMP/pulse.log")"
}
