#!/usr/bin/env bash
# An alarm set to start quietly: the real program's captured ring starts at the start level
# at its minute, is halfway up at half the span and at full volume from its end on.
source "$(dirname "$0")/lib.sh" "$1"

rise=8 level=20
config=$(printf '%s\r\n' "[Signal]" "Interval=0" \
  "[Alarm]" "UseSoundCard=1" "SCmode=2" "UsePCSpeaker=0" \
  "[Alarms]" "Count=1" "0Caption=Wake" "0Time=07:30" "0DOF=1111111" "0Enabled=1" \
  "[Position]" "Left=200" "Top=150" "Visible=1" \
  "[Options]" "RiseSeconds=$rise" "RiseStartLevel=$level")
e2e_start_x
e2e_install "$config"
e2e_align_second
e2e_start_app "2026-12-14 07:29:55"
e2e_wait_window

heard() { [ -n "$(e2e_first_sound 100)" ]; }
E2E_WAIT=15 wait_for heard || fail "the alarm did not ring"
sleep $((rise + 2))
onset=$(e2e_first_sound 100)

# The ring file is a 1.6 s loop whose tone holds steady from 0.3 s to 0.8 s into it: each
# look takes 0.1 s there, against the file's own peak at the same place.
file_peak() { sox "$E2E_APP/ring_2.wav" -n trim "$1" 0.1 stat 2>&1 | awk '/^Maximum amplitude/ { print $3 }'; }
gain_at() { # the ring's gain at $1 s after its first sample
  local pos got want
  pos=$(awk -v t="$1" 'BEGIN { p = t - 1.6 * int(t / 1.6); printf "%.3f", p }')
  got=$(e2e_audio_peak $((onset + $(awk -v t="$1" 'BEGIN { printf "%d", t * 44100 }') * 4)) \
    $((onset + $(awk -v t="$1" 'BEGIN { printf "%d", (t + 0.1) * 44100 }') * 4)))
  want=$(file_peak "$pos")
  awk -v g="$got" -v w="$want" 'BEGIN { printf "%.3f", g / w }'
}
expect_gain() { # at $1 s: $2 expected, within 0.05
  local g
  g=$(gain_at "$1")
  echo "gain ${1}s after the ring began: $g (expected $2)"
  awk -v g="$g" -v e="$2" 'BEGIN { exit !(g > e - 0.05 && g < e + 0.05) }' ||
    fail "the ring's gain at ${1}s is $g, not $2"
}
# 0.3 s, 4.0 s (half the span) and 8.3 s (past its end) all hold the loop's steady part.
expect_gain 0.3 "$(awk -v l="$level" -v n="$rise" 'BEGIN { printf "%.3f", l / 100 + (1 - l / 100) * 0.35 / n }')"
expect_gain 4.0 "$(awk -v l="$level" -v n="$rise" 'BEGIN { printf "%.3f", l / 100 + (1 - l / 100) * 4.05 / n }')"
expect_gain 8.3 1.000
echo "PASS"
