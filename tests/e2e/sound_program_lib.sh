# The real program's alarms on a real sound server (sourced by sound_program_*_test.sh, which
# run under their own session bus): three alarms a minute apart, the wall clock moved on
# between them.
#   snd_program_checks pulseaudio|pipewire
# 07:30 Wake: its stream reaches the sink under its name, role and icon; the user lowers it
#   to 0 and mutes it in the mixer, then silences the alarm.
# 07:31 Tea: rings at full stream volume all the same (the server remembered 0 for alarms).
# 07:32 Late: the output is muted; the notification says so, and the output stays muted;
#   unmuted and muted again while Late rings, the same notification follows each time.
source "$(dirname "${BASH_SOURCE[0]}")/sound_servers.sh"

snd_program_checks() {
  snd_start_server "$1"
  local config
  config=$(printf '%s\r\n' "[Signal]" "Interval=0" \
    "[Alarm]" "UseSoundCard=1" "SCmode=2" "UsePCSpeaker=0" \
    "[Alarms]" "Count=3" "0Caption=Wake" "0Time=07:30" "0DOF=1111111" "0Enabled=1" \
    "1Caption=Tea" "1Time=07:31" "1DOF=1111111" "1Enabled=1" \
    "2Caption=Late" "2Time=07:32" "2DOF=1111111" "2Enabled=1" \
    "[Position]" "Left=200" "Top=150" "Visible=1")
  e2e_start_x
  e2e_start_dunst

  # The fake wall clock is the real one moved by an offset (its fraction of a second kept),
  # read from a file the test rewrites to move it on; waits stay on the real clock.
  e2e_install "$config"
  local timefile=$E2E_TMP/faketime.rc
  set_clock() { # the fake local time it is now
    clock_offset=$(($(date -u -d "2026-12-14 $1" +%s) - ${EPOCHREALTIME%[.,]*}))
    printf '%+d\n' "$clock_offset" >"$timefile"
  }
  until_clock() { # sleeps until the fake local time $1 (and a little more)
    local at=$(($(date -u -d "2026-12-14 $1" +%s) - clock_offset))
    sleep "$(awk -v t="$at" -v n="$(e2e_now)" 'BEGIN { d = t + 0.3 - n; print (d > 0 ? d : 0) }')"
  }
  set_clock 07:29:54
  unset SDL_AUDIODRIVER  # SDL's own choice on this server
  e2e_start_app_clock_file "$timefile"
  e2e_wait_window
  silence() { xdotool mousemove $((200 + 20)) $((150 + 60)) click 1; }

  # 07:30: Wake (its stream may be there ahead, silent).
  until_clock 07:30:00
  E2E_WAIT=20 wait_for snd_stream_there "Alarm: Wake" ||
    fail "$1: no stream 'Alarm: Wake' on the server: $(pactl list sink-inputs | grep -E 'media.name|media.role')"
  local got peak
  snd_expect_stream "$1" "Alarm: Wake" alarm
  peak=$(snd_sink_peak 1)
  echo "$1: Wake rings on its own stream, peak $peak at the sink"
  awk -v p="$peak" 'BEGIN { exit !(p > 0.1) }' || fail "$1: Wake does not reach the sink"
  pactl set-sink-input-volume "$(snd_stream_index "Alarm: Wake")" 0
  pactl set-sink-input-mute "$(snd_stream_index "Alarm: Wake")" 1
  sleep 1
  silence

  # 07:31: Tea, at full stream volume.
  set_clock 07:30:56
  until_clock 07:31:00
  E2E_WAIT=15 wait_for snd_stream_there "Alarm: Tea" || fail "$1: no stream 'Alarm: Tea'"
  sleep 1
  got="$(snd_stream_property "Alarm: Tea" Mute) $(snd_stream_property "Alarm: Tea" Volume | awk '{ print $4 }')"
  peak=$(snd_sink_peak 1)
  echo "$1: Tea after Wake was lowered to 0 in the mixer: $got, peak $peak"
  [ "$got" = "no 100%" ] || fail "$1: Tea started at '$got', not at full stream volume"
  awk -v p="$peak" 'BEGIN { exit !(p > 0.1) }' || fail "$1: Tea is not heard"
  silence

  # 07:32: Late, the output muted.
  pactl set-sink-mute "$SND_SINK" 1
  set_clock 07:31:56
  said() { grep -qF 'Sound is muted: Late rings silently' "$E2E_TMP/bus.log"; }
  E2E_WAIT=15 wait_for said ||
    fail "$1: no notification says the sound is muted: $(grep -A12 'member=Notify' "$E2E_TMP/bus.log")"
  pactl list sinks | grep -q 'Mute: yes' || fail "$1: the output was unmuted"
  echo "$1: the muted output is said in the notification"

  # While Late rings: unmuted, then muted again; the notification (the same one, replaced in
  # place) follows within a second or two each time.
  last_notify() { # the last notification's replaces id, summary and body, as sent
    awk '/member=Notify$/ { block = ""; on = 1; next } on && /^   array \[/ { on = 0 }
      on { block = block $0 "\n" } END { printf "%s", block }' "$E2E_TMP/bus.log"
  }
  local step from
  for step in 0 1; do
    pactl set-sink-mute "$SND_SINK" "$step"
    told() {
      local last
      last=$(last_notify)
      ! grep -qx '   uint32 0' <<<"$last" || return 1 # in place: the same id replaced
      if [ "$step" = 0 ]; then
        grep -qx '   string "07:32"' <<<"$last"
      else
        grep -qF 'Sound is muted: Late rings silently' <<<"$last"
      fi
    }
    from=$(e2e_now)
    E2E_WAIT=5 wait_for told || fail "$1: the notification did not follow the mute $step: $(last_notify)"
    echo "$1: output mute $step told in place after $(awk -v a="$from" -v b="$(e2e_now)" 'BEGIN { printf "%.1f", b - a }')s"
  done
  silence
}
