# The program's sound output on a real sound server (sourced by sound_stream_*_test.sh after
# lib.sh and sound_servers.sh, with the server started): what reaches the server is read
# there, with pactl, and what the null sink plays is recorded from its monitor.
#   snd_stream_checks DRIVER   (SDL's audio driver: pulseaudio or pipewire)
# E2E_SOUND_PROBE is tests/e2e/sound_probe.cpp, built.

probe=${E2E_SOUND_PROBE:?the sound probe program}
ring=$E2E_OUT/ring_2.wav
signal=$E2E_OUT/signal_2.wav

# The probe in the background, sounding until probe_end, its output in $E2E_TMP/probe.out.
probe_start() {
  "$probe" "$@" --hold-ms 60000 >"$E2E_TMP/probe.out" 2>&1 &
  probe_pid=$!
}
probe_end() {
  kill "$probe_pid" 2>/dev/null || fail "the probe ended early: $(cat "$E2E_TMP/probe.out")"
  wait "$probe_pid" 2>/dev/null || true
}
# The null sink's mute and volume ("no 100%").
sink_state() { pactl list sinks | awk -v s="Name: $SND_SINK" '
  $0 ~ s { on = 1 } on && /^\tMute:/ { m = $2 } on && /^\tVolume:/ { v = $5; on = 0 }
  END { print m, v }'; }

snd_stream_checks() {
  export SDL_AUDIODRIVER=$1
  local name role want got peak

  # The stream says what it is, as the server and its mixers see it, and it is heard.
  while IFS="|" read -r name role file full; do
    probe_start --name "$name" --role "$role" $full --play "$file" --loop
    wait_for snd_stream_there "$name" || fail "$1: no stream named '$name' on the server"
    snd_expect_stream "$1" "$name" "$role"
    peak=$(snd_sink_peak 1)
    echo "$1: '$name' ($role) on the server as it should be, peak $peak at the sink"
    awk -v p="$peak" 'BEGIN { exit !(p > 0.1) }' || fail "$1: '$name' does not reach the sink"
    probe_end
  done <<EOF
Alarm: Wake|alarm|$ring|--full
Signal|event|$signal|
EOF

  # A volume lowered in the mixer during one ring is remembered by the server, but an alarm
  # starts at full volume all the same. The same stream without --full (a preview) shows that
  # the server does remember.
  for full in --full ""; do
    name="Alarm: Tea"
    probe_start --name "$name" --role alarm $full --play "$ring" --loop
    wait_for snd_stream_there "$name" || fail "$1: no stream '$name'"
    sleep 0.5  # an alarm sets its volume once its stream is found
    pactl set-sink-input-volume "$(snd_stream_index "$name")" 0
    pactl set-sink-input-mute "$(snd_stream_index "$name")" 1
    probe_end
    probe_start --name "$name" --role alarm $full --play "$ring" --loop
    wait_for snd_stream_there "$name" || fail "$1: no stream '$name' the second time"
    sleep 1
    got="$(snd_stream_property "$name" Mute) $(snd_stream_property "$name" Volume | awk '{ print $4 }')"
    peak=$(snd_sink_peak 1)
    probe_end
    echo "$1: '$name' ${full:-without --full} after a ring lowered to 0: $got, peak $peak"
    if [ -n "$full" ]; then
      [ "$got" = "no 100%" ] || fail "$1: an alarm started at '$got', not at full volume"
      awk -v p="$peak" 'BEGIN { exit !(p > 0.1) }' || fail "$1: the alarm is not heard"
    else
      [ "$got" != "no 100%" ] || fail "$1: the server remembered nothing: the check proves nothing"
    fi
  done

  # Whether the alarm can be heard, and the output's own state left as the user set it.
  while read -r mute volume expect; do
    pactl set-sink-mute "$SND_SINK" "$mute"
    pactl set-sink-volume "$SND_SINK" "$volume"
    local before after
    before=$(sink_state)
    "$probe" --name "Alarm: Wake" --role alarm --full --play "$ring" --loop --check \
      --hold-ms 300 >"$E2E_TMP/probe.out" 2>&1 || fail "the probe failed"
    after=$(sink_state)
    got=$(sed -n 's/^audibility: //p' "$E2E_TMP/probe.out")
    echo "$1: sink mute $mute, volume $volume: $got; sink before '$before', after '$after'"
    [ "$got" = "$expect" ] || fail "$1: audibility '$got', not '$expect'"
    [ "$before" = "$after" ] || fail "$1: the sink's own state was changed"
    case $expect in
      muted) want="Sound is muted: Alarm: Wake rings silently" ;;
      zero) want="Sound volume is at 0%: Alarm: Wake rings silently" ;;
      *) want="" ;;
    esac
    got=$(sed -n 's/^text: //p' "$E2E_TMP/probe.out")
    [ "$got" = "$want" ] || fail "$1: the alert's text is '$got', not '$want'"
  done <<EOF
1 100% muted
0 0% zero
0 100% audible
EOF
}

# No output at all: the only sink gone, the server plays into its fallback.
snd_no_output_check() {
  export SDL_AUDIODRIVER=$1
  local got
  "$probe" --name "Alarm: Wake" --role alarm --full --play "$ring" --loop --check \
    --hold-ms 300 >"$E2E_TMP/probe.out" 2>&1 || fail "the probe failed"
  got=$(sed -n 's/^audibility: //p' "$E2E_TMP/probe.out")
  echo "$1: no sink: $got; $(sed -n 's/^text: //p' "$E2E_TMP/probe.out")"
  [ "$got" = none ] || fail "$1: audibility '$got' with no output"
  grep -qx "text: No sound output: Alarm: Wake rings silently" "$E2E_TMP/probe.out" ||
    fail "no text for an alert without output"
}
