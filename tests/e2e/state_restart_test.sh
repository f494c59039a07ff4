#!/usr/bin/env bash
# What outlives the program, with the real program on a private bus with a notification
# server and a wall clock that the test sets: a silenced alarm does not ring again after a
# restart in its minute; a snooze survives --quit and rings after the next start; a start
# after a while rings what is within the late limit and reports what is past it.
if [ -z "${E2E_SESSION_BUS:-}" ]; then
  E2E_SESSION_BUS=1 exec dbus-run-session --config-file="$(dirname "$0")/../support/session-bus.conf" -- bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh" "$1"
command -v dunst >/dev/null || fail "dunst is not installed"

config=$(printf '%s\r\n' "[Signal]" "Interval=0" \
  "[Alarm]" "UseSoundCard=1" "SCmode=2" "UsePCSpeaker=0" \
  "[Alarms]" "Count=4" "0Caption=Wake" "0Time=07:30" "0DOF=1111111" "0Enabled=1" \
  "1Caption=Beta" "1Time=07:32" "1DOF=1111111" "1Enabled=1" \
  "2Caption=Brunch" "2Time=08:00" "2DOF=1111111" "2Enabled=1" \
  "3Caption=Tea" "3Time=08:45" "3DOF=1111111" "3Enabled=1" \
  "[Position]" "Left=200" "Top=150" "Visible=1" \
  "[Options]" "LateLimit=30" "SnoozeMinutes=10")
e2e_start_x
e2e_start_dunst "" "interface='org.freedesktop.Notifications',member='Notify'"
e2e_install "$config"

timefile="$E2E_TMP/faketime.rc"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$E2E_TMP/audio.raw"
# Starts the program at a wall time; each start reads the time file anew.
run_at() {
  echo "@2026-12-14 $1" >"$timefile"
  e2e_start_app_clock_file "$timefile"
  e2e_wait_window
}
quit() {
  "$E2E_APP/dawnrook" --quit || fail "--quit failed"
  wait "$E2E_APP_PID" 2>/dev/null || true
  E2E_APP_PID=
}
# --silence or --snooze, which must find something ringing.
command_rings() {
  local out
  out=$("$E2E_APP/dawnrook" "$1") || fail "$1 failed"
  [[ $out != *"nothing was ringing"* ]] || fail "$1 found nothing ringing"
}
# How many notifications had this summary.
notified() { grep -c -- "string \"$1\"" "$E2E_TMP/bus.log" || true; }
notified_once_more() {
  local want=$(($2 + 1))
  E2E_WAIT=${3:-10} wait_for test "$(notified "$1")" -ge "$want" || true
  [ "$(notified "$1")" -ge "$want" ]
}

# 1. Wake rings at 07:30, is silenced; a restart within its minute does not ring it again.
run_at 07:29:57
notified_once_more Wake 0 || fail "Wake did not ring"
command_rings --silence
quit
[ -f "$E2E_APP/config.cfg.state" ] || fail "no state file beside config.cfg"
run_at 07:30:20
sleep 3
[ "$(notified Wake)" = 1 ] || fail "Wake rang again after the restart ($(notified Wake) times)"
echo "a silenced alarm stays silent across a restart in its minute"

# 2. Beta rings at 07:32 and is snoozed; the program quits; started again, the snooze rings.
echo "@2026-12-14 07:31:58" >"$timefile"
notified_once_more Beta 0 || fail "Beta did not ring"
command_rings --snooze
quit
grep -q '^snooze ' "$E2E_APP/config.cfg.state" || fail "the snooze was not kept: $(cat "$E2E_APP/config.cfg.state")"
run_at 07:41:58
notified_once_more Beta 1 || fail "the snooze kept across --quit did not ring"
command_rings --silence
echo "a snooze survives --quit"
quit

# 3. Started again at 09:00: Tea (08:45) rings 15 minutes late, Brunch (08:00) is reported.
run_at 09:00:05
notified_once_more Tea 0 || fail "Tea did not ring late"
E2E_WAIT=5 wait_for grep -q 'string "Missed: Brunch (08:00)"' "$E2E_TMP/bus.log" ||
  fail "Brunch was not reported: $(grep -o 'string "Missed[^"]*"' "$E2E_TMP/bus.log")"
grep -q 'string "08:45 — 15 minutes late"' "$E2E_TMP/bus.log" || fail "Tea's lateness not said"
[ "$(notified Wake)" = 1 ] && [ "$(notified Beta)" = 2 ] || fail "an earlier alarm rang again"
echo "PASS"
