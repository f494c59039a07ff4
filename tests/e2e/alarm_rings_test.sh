#!/usr/bin/env bash
# The real program rings an enabled alarm of today at its minute: the ring is heard within a
# second of the minute's start, the tray icon is animated, and a click on the face silences
# it.
source "$(dirname "$0")/lib.sh" "$1"

# Monday 14 December 2026; only the ring sounds (no timed signal, no PC-speaker melody).
config=$(printf '%s\r\n' "[Signal]" "Interval=0" \
  "[Alarm]" "UseSoundCard=1" "SCmode=2" "UsePCSpeaker=0" \
  "[Alarms]" "Count=1" "0Caption=Wake" "0Time=07:30" "0DOF=0111110" "0Enabled=1" \
  "[Position]" "Left=200" "Top=150" "Visible=1")
e2e_start_x
e2e_install "$config"
e2e_align_second
e2e_start_app "2026-12-14 07:29:53"
e2e_audio_clock
minute=$((E2E_LAUNCH_SECOND + 7))  # a loaded machine may take seconds to start; when the fake clock reaches 07:30:00
e2e_wait_window
e2e_wait_tray

# The trayer panel (120x24 at the top right) holds only the program's icon.
tray_shot() { import -window root -crop 120x24+904+0 +repage "$1"; }
# Embedded is not yet painted: the resting icon is taken once the panel shows more than its
# background.
tray_painted() {
  tray_shot "$E2E_TMP/tray-rest.png"
  [ "$(convert "$E2E_TMP/tray-rest.png" -format %k info:)" -gt 1 ]
}
wait_for tray_painted || fail "the tray icon was not painted"
rest=$(md5sum <"$E2E_TMP/tray-rest.png")
awk -v now="$(e2e_now)" -v m="$minute" 'BEGIN { exit !(now < m) }' ||
  fail "the start took until the alarm's minute"

# The ring: the first sound in the capture, and when it was written.
heard() { [ -n "$(e2e_first_sound)" ]; }
E2E_WAIT=8 wait_for heard || fail "the alarm did not ring"
onset_byte=$(e2e_first_sound)
onset=$(e2e_time_of_byte "$onset_byte")
[ -n "$onset" ] || fail "no time for byte $onset_byte of the capture"
after=$(awk -v a="$minute" -v b="$onset" 'BEGIN { printf "%.3f", b - a }')
echo "ring heard ${after}s after 07:30:00 (byte $onset_byte of the capture)"
# A ring armed for the minute may start a few milliseconds before it (the device's buffer).
awk -v t="$after" 'BEGIN { exit !(t >= -0.02 && t <= 1.0) }' || fail "ring ${after}s after the minute"

# The tray icon steps through its frames while the alert rings (on a loaded machine a shot
# may take longer than a frame, or the frames may come late: look for a while).
declare -A frames=()
for k in $(seq 1 30); do
  tray_shot "$E2E_TMP/tray-$k.png"
  frames[$(md5sum <"$E2E_TMP/tray-$k.png")]=1
  [ "${#frames[@]}" -lt 2 ] || break
  sleep 0.07
done
echo "tray frames seen: ${#frames[@]}"
[ "${#frames[@]}" -ge 2 ] || fail "the tray icon does not change while ringing"

# Ringing up to the click on the face; silent from shortly after it.
click=$(e2e_now)
xdotool mousemove $((200 + 20)) $((150 + 60)) click 1
sleep 1
e2e_rang_then_silent "$click" "$(awk -v t="$click" 'BEGIN { printf "%.6f", t + 0.3 }')" "the click"

# At rest again: the tray shows its resting icon.
tray_shot "$E2E_TMP/tray-after.png"
[ "$(md5sum <"$E2E_TMP/tray-after.png")" = "$rest" ] || fail "tray icon not back at rest"
echo "PASS"
