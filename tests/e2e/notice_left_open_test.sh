#!/usr/bin/env bash
# A program killed while its alarm rings leaves the alarm's notification open, its Stop and
# Snooze buttons now answered by nobody: the next start, which rings the alarm again, first
# closes the notification the killed run left (real program, dunst on a private bus).
source "$(dirname "$0")/../support/private_bus.sh"
private_bus_reexec E2E_SESSION_BUS "$0" "$@"
source "$(dirname "$0")/lib.sh" "$1"
command -v dunstctl >/dev/null || fail "dunstctl is not installed"

config=$(printf '%s\r\n' "[Signal]" "Interval=0" \
  "[Alarm]" "UseSoundCard=1" "SCmode=2" "UsePCSpeaker=0" \
  "[Alarms]" "Count=1" "0Caption=Wake" "0Time=07:30" "0DOF=1111111" "0Enabled=1" \
  "[Position]" "Left=200" "Top=150" "Visible=1")
e2e_start_x
e2e_start_dunst
e2e_install "$config"
timefile="$E2E_TMP/faketime.rc"
echo "@2026-12-14 07:29:57" >"$timefile"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$E2E_TMP/audio.raw"
e2e_start_app_clock_file "$timefile"
e2e_wait_window

shown() { [ "$(dunstctl count displayed)" = "$1" ]; }
calls() { grep -c "member=$1\$" "$E2E_TMP/bus.log" || true; }
E2E_WAIT=15 wait_for shown 1 || fail "the alarm's notification was not shown"
kept() { grep -q '^notice ' "$E2E_APP/config.cfg.state"; }
wait_for kept || fail "the notification was not kept: $(cat "$E2E_APP/config.cfg.state")"
kill -9 "$E2E_APP_PID"
wait "$E2E_APP_PID" 2>/dev/null || true
E2E_APP_PID=
shown 1 || fail "the killed run's notification went away by itself"
[ "$(calls CloseNotification)" = 0 ] || fail "a notification was closed before the restart"

e2e_start_app_clock_file "$timefile"
two() { [ "$(calls Notify)" -ge 2 ] && [ "$(calls CloseNotification)" -ge 1 ]; }
E2E_WAIT=15 wait_for two || fail "no new notification, or the old one was not closed: $(grep member= "$E2E_TMP/bus.log")"
sleep 1
shown 1 || fail "$(dunstctl count displayed) notifications are shown, not the one of this run"
echo "the left-over notification was closed; one is shown"
"$E2E_APP/dawnrook" --silence >/dev/null || fail "--silence failed"
E2E_WAIT=5 wait_for shown 0 || fail "the notification stayed after --silence"
echo "PASS"
