# Sourced after lib.sh: a private sound server with a null sink, started by the test itself in
# the test's own runtime folder, and made the default for every client the test starts.
#   snd_start_server pulseaudio|pipewire [SINK]   (SINK: the null sink's name, default "probe")
# PulseAudio: one daemon on a socket of its own, with the modules a desktop's has for streams
# (their volumes remembered by role or name) and a fallback sink when no other is left.
# PipeWire: the daemon, its session manager (wireplumber, on a session bus of its own) and its
# PulseAudio interface (pipewire-pulse); the null sink is made through that interface.
# Both keep what they remember under $E2E_TMP.

snd_start_server() {
  local kind=$1
  SND_SINK=${2:-probe}
  export HOME=$E2E_TMP/home XDG_STATE_HOME=$E2E_TMP/state XDG_CONFIG_HOME=$E2E_TMP/config
  mkdir -p "$HOME" "$XDG_STATE_HOME" "$XDG_CONFIG_HOME"
  case $kind in
    pulseaudio) snd_start_pulseaudio ;;
    pipewire) snd_start_pipewire ;;
    *) fail "unknown sound server $kind" ;;
  esac
}

snd_start_pulseaudio() {
  command -v pulseaudio >/dev/null || fail "pulseaudio is not installed (scripts/deps.sh --tests)"
  local socket=$E2E_TMP/pulse.sock
  printf '%s\n' "load-module module-device-restore" "load-module module-stream-restore" \
    "load-module module-null-sink sink_name=$SND_SINK rate=44100" \
    "load-module module-native-protocol-unix auth-anonymous=1 socket=$socket" \
    "load-module module-always-sink" "set-default-sink $SND_SINK" >"$E2E_TMP/pulse.pa"
  # Run as root it would take real-time scheduling, and the kernel kills a real-time thread
  # that a loaded machine keeps from sleeping in time.
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --realtime=no \
    --high-priority=no -F "$E2E_TMP/pulse.pa" >"$E2E_TMP/pulse.log" 2>&1 &
  E2E_PIDS+=($!)
  export PULSE_SERVER=unix:$socket
  wait_for pactl info || fail "pulseaudio did not start: $(cat "$E2E_TMP/pulse.log")"
}

snd_start_pipewire() {
  local tool bus=unix:path=$XDG_RUNTIME_DIR/pipewire-bus
  for tool in pipewire wireplumber pipewire-pulse pactl; do
    command -v $tool >/dev/null || fail "$tool is not installed (scripts/deps.sh --tests)"
  done
  unset PULSE_SERVER
  # wireplumber ends without a session bus; the test's own bus (or none) stays as it is.
  dbus-daemon --config-file="$(dirname "${BASH_SOURCE[0]}")/../support/session-bus.conf" --nofork --address="$bus" >"$E2E_TMP/pipewire-bus.log" 2>&1 &
  E2E_PIDS+=($!)
  wait_for test -S "$XDG_RUNTIME_DIR/pipewire-bus" || fail "no session bus for PipeWire"
  DBUS_SESSION_BUS_ADDRESS=$bus pipewire >"$E2E_TMP/pipewire.log" 2>&1 &
  E2E_PIDS+=($!)
  wait_for test -S "$XDG_RUNTIME_DIR/pipewire-0" ||
    fail "pipewire did not start: $(cat "$E2E_TMP/pipewire.log")"
  DBUS_SESSION_BUS_ADDRESS=$bus wireplumber >"$E2E_TMP/wireplumber.log" 2>&1 &
  E2E_PIDS+=($!)
  DBUS_SESSION_BUS_ADDRESS=$bus pipewire-pulse >"$E2E_TMP/pipewire-pulse.log" 2>&1 &
  E2E_PIDS+=($!)
  wait_for pactl info || fail "pipewire-pulse did not start: $(cat "$E2E_TMP/pipewire-pulse.log")"
  pactl load-module module-null-sink sink_name="$SND_SINK" >/dev/null ||
    fail "no null sink on PipeWire"
  snd_default_is_ours() { pactl get-default-sink | grep -qx "$SND_SINK"; }
  pactl set-default-sink "$SND_SINK"
  wait_for snd_default_is_ours || fail "the null sink did not become the default"
}

# "name=value" lines of the properties of the sink inputs whose media.name is $1.
snd_stream_properties() {
  pactl list sink-inputs | awk -v n="$1" '
    /^Sink Input #/ { if (keep) printf "%s", block; block = ""; keep = 0 }
    { block = block $0 "\n" }
    index($0, "media.name = \"" n "\"") { keep = 1 }
    END { if (keep) printf "%s", block }' |
    sed -n 's/^\t\t\([^ ]*\) = "\(.*\)"$/\1=\2/p; s/^\t\(Mute\|Volume\): /\1=/p'
}

# The value of property $2 of the sink input whose media.name is $1.
snd_stream_property() { snd_stream_properties "$1" | sed -n "s/^$2=//p" | head -n1; }
snd_stream_there() { [ -n "$(snd_stream_index "$1")" ]; }

# Fails unless the stream named $2 carries the program's name and icon, its own name and the
# role $3 ($1 names the server in the message).
snd_expect_stream() {
  local want got
  for want in "application.name=Dawnrook" "application.icon_name=org.dawnrook.Dawnrook" \
    "media.name=$2" "media.role=$3"; do
    got=$(snd_stream_property "$2" "${want%%=*}")
    [ "$got" = "${want#*=}" ] || fail "$1: ${want%%=*} of '$2' is '$got', not '${want#*=}'"
  done
}

# The index of the sink input whose media.name is $1.
snd_stream_index() {
  pactl list sink-inputs | awk -v n="$1" '
    /^Sink Input #/ { id = substr($3, 2) }
    index($0, "media.name = \"" n "\"") { print id; exit }'
}

# Peak (0 to 1) of $1 seconds of what the null sink plays from now on (waiting up to 10 s
# for them on a loaded machine).
snd_sink_peak() {
  # A short fragment: by default the PipeWire server hands a recorder its data in seconds.
  (
    set +o pipefail
    timeout 10 parec -d "$SND_SINK.monitor" --raw --format=s16le --rate=44100 --channels=2 \
      --latency-msec=20 2>/dev/null | head -c "$(awk -v s="$1" 'BEGIN { print int(s * 176400) }')"
  ) >"$E2E_TMP/sink.raw"
  sox -t raw -r 44100 -e signed -b 16 -c 2 -L "$E2E_TMP/sink.raw" -n stat 2>&1 |
    awk '/^Maximum amplitude/ { print $3 }'
}
