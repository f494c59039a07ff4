#!/usr/bin/env bash
# Started in German, the real program's notification of a late alarm is in German: its time
# and lateness, and the labels of Stop and Snooze as a real notification server (dunst, on a
# private session bus) is given them; Stop, chosen by its action, still silences the ring.
source "$(dirname "$0")/../support/private_bus.sh"
private_bus_reexec E2E_SESSION_BUS "$0" "$@"
source "$(dirname "$0")/lib.sh" "$1"
command -v dunst >/dev/null || fail "dunst is not installed"
[ -f "$E2E_OUT/translations/dawnrook_de.qm" ] || fail "the build made no dawnrook_de.qm"

config=$(printf '%s\r\n' "[Signal]" "Interval=0" \
  "[Alarm]" "UseSoundCard=1" "SCmode=2" "UsePCSpeaker=0" \
  "[Alarms]" "Count=1" "0Caption=Wecken" "0Time=07:30" "0DOF=1111111" "0Enabled=1" \
  "[Position]" "Left=200" "Top=150" "Visible=1")
e2e_start_x

# Our dunst's menu picks the line of the German Stop.
e2e_start_dunst_choosing 'Stopp'
e2e_install "$config"
timefile="$E2E_TMP/faketime.rc"
echo "@2026-12-14 07:29:50" >"$timefile"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$E2E_TMP/audio.raw"
: >"$SDL_DISKAUDIOFILE"
export LANGUAGE=de_DE LANG=de_DE.UTF-8
e2e_start_app_clock_file "$timefile"
e2e_audio_clock
e2e_wait_window
sleep 2

# Asleep from 07:29:5x to 07:42:05: twelve minutes late.
echo "@2026-12-14 07:42:05" >"$timefile"
heard() { [ -n "$(e2e_first_sound)" ]; }
E2E_WAIT=8 wait_for heard || fail "the late alarm did not ring"
notified() { grep -q 'member=Notify' "$E2E_TMP/bus.log"; }
wait_for notified || fail "no notification was sent"
sleep 0.5
notify=$(awk '/member=Notify$/ { on = 1 } on && /^(method|signal)/ && !/member=Notify$/ { exit }
  on { print }' "$E2E_TMP/bus.log")
printf '%s\n' "$notify" | sed -n '1,30p'
for want in 'string "Wecken"' 'string "07:30 — 12 Minuten zu spät"' 'string "stop"' \
  'string "Stopp"' 'string "snooze"' 'string "Schlummern"'; do
  grep -qF "$want" <<<"$notify" || fail "the notification lacks $want"
done
for english in 'minutes late' 'string "Stop"' 'string "Snooze"'; do
  ! grep -qF "$english" <<<"$notify" || fail "the notification still says $english"
done

# The German labels leave the actions as they were: Stop, picked in dunst's menu by its
# label, ends the ring.
sleep 1
action=$(e2e_now)
dunstctl context
invoked() { grep -q 'member=ActionInvoked' "$E2E_TMP/bus.log"; }
wait_for invoked || fail "dunst did not invoke the action; its menu: $(cat "$E2E_TMP/menu.txt")"
grep -A2 'member=ActionInvoked' "$E2E_TMP/bus.log" | grep -q 'string "stop"' ||
  fail "dunst invoked another action"
sleep 1.5
e2e_rang_then_silent "$action" "$(awk -v t="$(e2e_now)" 'BEGIN { printf "%.6f", t - 0.8 }')" Stopp
echo "PASS"
