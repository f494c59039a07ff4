#!/usr/bin/env bash
# Ten thousand daily alarms and a week off, with the real program on a private bus with a
# notification server: the start that walks the missed week reports it once and keeps a small
# state file; a snooze taken then survives --quit and rings after the next start, and nothing
# missed is reported again.
source "$(dirname "$0")/../support/private_bus.sh"
private_bus_reexec E2E_SESSION_BUS "$0" "$@"
source "$(dirname "$0")/lib.sh" "$1"

# A0 at 07:30, the others at 06:00, every day.
config=$( (
  printf '%s\r\n' "[Signal]" "Interval=0" "[Alarm]" "UseSoundCard=1" "SCmode=2" "UsePCSpeaker=0" \
    "[Position]" "Left=200" "Top=150" "Visible=1" "[Options]" "SnoozeMinutes=1" \
    "[Alarms]" "Count=10000"
  awk 'BEGIN { for (i = 0; i < 10000; i++)
    printf "%dCaption=A%d\r\n%dTime=%s\r\n%dDOF=1111111\r\n%dEnabled=1\r\n", i, i, i,
      (i ? "06:00" : "07:30"), i, i }'
))
e2e_start_x
e2e_start_dunst "" "interface='org.freedesktop.Notifications',member='Notify'"
e2e_install "$config"
timefile="$E2E_TMP/faketime.rc"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$E2E_TMP/audio.raw"
run_at() {
  echo "@2026-12-$1" >"$timefile"
  e2e_start_app_clock_file "$timefile"
  e2e_wait_window
}
quit() {
  "$E2E_APP/dawnrook" --quit || fail "--quit failed"
  wait "$E2E_APP_PID" 2>/dev/null || true
  E2E_APP_PID=
}
state="$E2E_APP/config.cfg.state"
notified() { grep -c -- "$1" "$E2E_TMP/bus.log" || true; }
notified_at_least() { [ "$(notified "$1")" -ge "$2" ]; }

# Alive on Monday 7 December, then off for a week.
run_at "07 07:20:00"
wait_for test -s "$state" || fail "no state file"
quit
run_at "14 07:29:56"
E2E_WAIT=20 wait_for notified_at_least 'string "Missed: ' 1 || fail "the missed week was not reported"
grep -o 'string "Missed: [^"]*"' "$E2E_TMP/bus.log" | sed 's/A[0-9]*/A…/g' | sort -u | head -n3
grep -q 'and 69990 more' "$E2E_TMP/bus.log" || fail "not every missed occurrence was counted"
E2E_WAIT=15 wait_for notified_at_least 'string "A0"' 1 || fail "A0 did not ring"
out=$("$E2E_APP/dawnrook" --snooze) || fail "--snooze failed"
[[ $out != *"nothing was ringing"* ]] || fail "--snooze found nothing ringing"
quit
size=$(stat -c %s "$state")
echo "state file after the week's walk and the snooze: $size bytes"
[ "$size" -lt 65536 ] || fail "the state file is $size bytes"
grep -q '^snooze ' "$state" || fail "the snooze was not kept: $(head -c 400 "$state")"

# Started again: the state file is taken, the snooze rings, nothing is reported twice.
run_at "14 07:30:40"
E2E_WAIT=40 wait_for notified_at_least 'string "A0"' 2 || fail "the snooze did not ring after the restart"
[ "$(notified 'string "Missed: ')" = 1 ] || fail "the missed week was reported again"
! grep -q 'is ignored and will be replaced' "$E2E_TMP/app.log" || fail "$(cat "$E2E_TMP/app.log")"
echo "PASS"
