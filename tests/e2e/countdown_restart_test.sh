#!/usr/bin/env bash
# Countdowns across a restart of the real program: one that runs out while the program is not
# running is said at the next start in a notification, like a missed alarm ("Timer 1 ran out
# at 07:42"); with KeepCountdowns the other goes on, with what the wall clock leaves of it.
if [ -z "${E2E_SESSION_BUS:-}" ]; then
  E2E_SESSION_BUS=1 exec dbus-run-session --config-file="$(dirname "$0")/../support/session-bus.conf" -- bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh" "$1"

e2e_start_x
e2e_start_dunst
e2e_install $'[Options]\r\nKeepCountdowns=1\r\n[Position]\r\nLeft=200\r\nTop=150\r\nVisible=1\r\n'
e2e_start_app
e2e_wait_window

run() { timeout 20 "$E2E_APP/dawnrook" "$@" >"$E2E_TMP/out" 2>&1 || fail "$* failed: $(cat "$E2E_TMP/out")"; }
started=$(date +%s)
run --timer 1 3s
run --timer 2 10m
run --quit
ended() { ! kill -0 "$E2E_APP_PID" 2>/dev/null; }
wait_for ended || fail "--quit did not end the program"
E2E_APP_PID=
sleep 6  # Timer 1 runs out meanwhile

# Timer 1 shows zero 3 s after its start and runs out on the next step.
minutes=$(for s in 3 4 5; do date -u -d "@$((started + s))" +%H:%M; done | sort -u)
e2e_start_app
e2e_wait_window
said() {
  local m
  for m in $minutes; do grep -qF "string \"Timer 1 ran out at $m\"" "$E2E_TMP/bus.log" && return 0; done
  return 1
}
E2E_WAIT=15 wait_for said ||
  fail "no notification says Timer 1 ran out (at $minutes): $(grep -A8 'member=Notify' "$E2E_TMP/bus.log")"
echo "said: $(grep -o 'Timer 1 ran out at [0-9:]*' "$E2E_TMP/bus.log" | head -n1)"

# Timer 2 goes on where the wall clock puts it: some 9 min 50 s left.
run --list
grep -Eq '^  Timer 2  000:09:[3-5][0-9]  running' "$E2E_TMP/out" ||
  fail "Timer 2 did not go on: $(cat "$E2E_TMP/out")"
grep -qx '  Timer 1  000:00:00  stopped' "$E2E_TMP/out" || fail "Timer 1: $(cat "$E2E_TMP/out")"
grep -E '^  Timer 2' "$E2E_TMP/out"
echo "PASS"
