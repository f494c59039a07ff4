# Shared steps of the hot-key tests, sourced after lib.sh: an alarm that rings a few seconds
# after the start, a second X client beside the program, and the loudness of the captured
# audio before and after a key.

# A command that fails outside a test of its own ends the script through set -e: name it.
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR

# Monday 07:29:57: the alarm of hotkey_install rings at the first tick of 07:30.
HOTKEY_START="2026-12-14 07:29:57"
# Captured audio: 44100 frames a second, 2 channels of signed 16-bit little-endian samples.
AUDIO_SECOND=$((44100 * 2 * 2))

# Installs the program with one enabled alarm at 07:30 ringing ring_3.wav ("Loudly", a
# 1.6 s sound looped) through the sound card only, and the given stored hot key.
hotkey_install() {
  local config
  printf -v config '%s\r\n' "[Additional]" "HotKey=$1" "[Signal]" "Interval=0" \
    "[Alarm]" "UseSoundCard=1" "UsePCSpeaker=0" "SCmode=3" \
    "[Alarms]" "Count=1" "0Caption=Wake" "0Time=07:30" "0DOF=1111111" "0Enabled=1" \
    "[Position]" "Left=200" "Top=150" "Visible=1"
  e2e_install "$config"
}

# The display for the hot-key tests, without the window manager: grabs do not involve it,
# and under openbox the peer's window was sometimes never mapped on a loaded machine.
hotkey_start_x() { E2E_NO_WM=1 e2e_start_x; }

# The other client (tests/e2e/key_peer.cpp): a window with the keyboard focus that reports
# the key presses it gets; with "--grab MODMASK KEYSYM" also the owner of that combination.
start_key_peer() {
  [ -x "${E2E_KEY_PEER:-}" ] || fail "E2E_KEY_PEER does not name the key_peer program"
  "$E2E_KEY_PEER" "$@" >"$E2E_TMP/peer.log" 2>&1 &
  E2E_PIDS+=($!)
  # The window manager maps the window; on a loaded machine that may take a while.
  E2E_WAIT=30 wait_for grep -qx ready "$E2E_TMP/peer.log" ||
    fail "key_peer: $(cat "$E2E_TMP/peer.log")"
}

# Xvfb, the program installed with the stored hot key $1, and before it the other client,
# started with the remaining arguments.
hotkey_start() {
  local code=$1
  shift
  hotkey_start_x
  hotkey_install "$code"
  start_key_peer "$@"
  e2e_start_app "$HOTKEY_START"
  e2e_wait_window
}

# The peer's window has the focus: a plain key reaches it, with the modifiers $1 (if any).
expect_peer_focused() {
  xdotool key y
  wait_for peer_got "0x79 ${1:-none} window" || fail "the focused window gets no y (${1:-none})"
}

# Whether the peer got a press, given as "<keysym> <modifiers> <window|grab>".
peer_got() { grep -qx "press $1" "$E2E_TMP/peer.log"; }

audio_size() { stat -c %s "$SDL_DISKAUDIOFILE"; }
audio_past() { [ "$(audio_size)" -ge "$1" ]; }

# RMS amplitude (0 to 1) of the captured audio between two byte offsets.
audio_rms() {
  local from=$(($1 / 4 * 4)) to=$(($2 / 4 * 4))
  # dd reads just the range: a reader that stops early would end the pipe in SIGPIPE.
  dd if="$SDL_DISKAUDIOFILE" iflag=skip_bytes,count_bytes skip="$from" count=$((to - from)) \
    bs=65536 status=none |
    sox -t raw -r 44100 -e signed -b 16 -c 2 -L - -n stat 2>&1 |
    awk '/^RMS +amplitude/ { print $3 }'
}

# True when the last quarter second of the capture is sound, not silence.
audio_ringing() {
  local size
  size=$(audio_size)
  [ "$size" -ge $((AUDIO_SECOND / 4)) ] || return 1
  louder "$(audio_rms $((size - AUDIO_SECOND / 4)) "$size")" 0.02
}

louder() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

# Waits for the alarm to ring and lets it ring for a second.
wait_ringing() {
  wait_for audio_ringing || fail "the alarm did not ring"
  wait_for audio_past $(($(audio_size) + AUDIO_SECOND)) || fail "the capture stopped"
}

# Runs a command (xdotool keys or a click) and measures the capture: RMS_BEFORE over the
# second before it, RMS_AFTER over half a second starting half a second after it.
measure_around() {
  local mark from
  mark=$(audio_size)
  RMS_BEFORE=$(audio_rms $((mark - AUDIO_SECOND)) "$mark")
  "$@"
  wait_for audio_past $((mark + AUDIO_SECOND / 2)) || fail "the capture stopped"
  from=$(audio_size)
  wait_for audio_past $((from + AUDIO_SECOND / 2)) || fail "the capture stopped"
  RMS_AFTER=$(audio_rms "$from" $((from + AUDIO_SECOND / 2)))
  echo "RMS before '$*' $RMS_BEFORE, after it $RMS_AFTER"
}

# The alarm rang before the command and is silent after it: a stopped alert leaves the
# mixer's output all zero.
expect_silenced() {
  louder "$RMS_BEFORE" 0.05 || fail "no ringing before '$1' (RMS $RMS_BEFORE)"
  louder 0.001 "$RMS_AFTER" || fail "still ringing after '$1' (RMS $RMS_AFTER)"
}

# The alarm rang before the command and rings on after it (the quietest half second of
# the looped sound is still far above silence).
expect_ringing_on() {
  louder "$RMS_BEFORE" 0.05 || fail "no ringing before '$1' (RMS $RMS_BEFORE)"
  louder "$RMS_AFTER" 0.01 || fail "silent after '$1' (RMS $RMS_AFTER)"
}
