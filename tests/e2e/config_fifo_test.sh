#!/usr/bin/env bash
# A named pipe where config.cfg should be: the program starts all the same, says in a box
# that it cannot read the file, takes commands, and leaves the pipe as it was. A SIGTERM while
# that box is open ends the program, as at any other moment.
source "$(dirname "$0")/lib.sh" "$1"

# A start that hung in the open would not end on SIGTERM either.
stuck() {
  kill -KILL "$E2E_APP_PID" 2>/dev/null || true
  fail "$@"
}

e2e_start_x
e2e_install
mkfifo "$E2E_APP/config.cfg"
e2e_start_app
box=$(E2E_WAIT=20 e2e_wait_for_window Dawnrook) || stuck "no box about the unreadable settings"
xdotool windowactivate --sync "$box" key --clearmodifiers Return || true
wait_for eval '[ -z "$(e2e_find_windows Dawnrook)" ]' || stuck "the box did not close"
e2e_wait_window

rc=0
timeout 20 "$E2E_APP/dawnrook" --quit >"$E2E_TMP/quit.out" 2>&1 || rc=$?
[ "$rc" = 0 ] || stuck "--quit ended with $rc: $(cat "$E2E_TMP/quit.out")"
wait "$E2E_APP_PID" || fail "the instance ended with $?"
E2E_APP_PID=
[ -p "$E2E_APP/config.cfg" ] || fail "the pipe was replaced"

e2e_start_app
box=$(E2E_WAIT=20 e2e_wait_for_window Dawnrook) || stuck "no box about the unreadable settings"
kill -TERM "$E2E_APP_PID"
ended() { ! kill -0 "$E2E_APP_PID" 2>/dev/null; }
E2E_WAIT=5 wait_for ended || stuck "SIGTERM did not end the program while its box was open"
rc=0
wait "$E2E_APP_PID" || rc=$?
E2E_APP_PID=
[ "$rc" = 0 ] || fail "the program ended with $rc on SIGTERM"
[ -z "$(e2e_find_windows Dawnrook)" ] || fail "the box stayed"
[ -p "$E2E_APP/config.cfg" ] || fail "the pipe was replaced"
echo "PASS"
