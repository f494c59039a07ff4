#!/usr/bin/env bash
# No audio output at all (no driver of SDL's opens a device): the alarm rings all the same,
# the notification says it rings silently, stderr says it in the one line of the sound
# output, and the program answers --silence as ever.
if [ -z "${E2E_SESSION_BUS:-}" ]; then
  E2E_SESSION_BUS=1 exec dbus-run-session --config-file="$(dirname "$0")/../support/session-bus.conf" -- bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh" "$1"

config=$(printf '%s\r\n' "[Signal]" "Interval=0" \
  "[Alarm]" "UseSoundCard=1" "SCmode=2" "UsePCSpeaker=1" "PCmode=4" \
  "[Alarms]" "Count=1" "0Caption=Wake" "0Time=07:30" "0DOF=1111111" "0Enabled=1" \
  "[Position]" "Left=200" "Top=150" "Visible=1")
e2e_start_x
e2e_start_dunst
e2e_install "$config"
E2E_APP_PREFIX="env SDL_AUDIODRIVER=no-such-driver" e2e_start_app "2026-12-14 07:29:57"
e2e_wait_window

said() { grep -qF 'No sound output: Wake rings silently' "$E2E_TMP/bus.log"; }
E2E_WAIT=20 wait_for said ||
  fail "no notification says there is no sound output: $(grep -A12 'member=Notify' "$E2E_TMP/bus.log")"
grep -A8 'member=Notify' "$E2E_TMP/bus.log" | grep -qF '"Wake"' || fail "the notification is not Wake's"
"$E2E_APP/dawnrook" --silence || fail "--silence found nothing ringing"
lines=$(grep -c 'no audio output' "$E2E_TMP/app.log" || true)
[ "$lines" -eq 1 ] || fail "$lines lines about the audio output on stderr: $(cat "$E2E_TMP/app.log")"
! grep -q 'rings silently' "$E2E_TMP/app.log" || fail "stderr repeats what the output said"
e2e_stop_app
echo "PASS"
