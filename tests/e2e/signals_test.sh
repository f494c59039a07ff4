#!/usr/bin/env bash
# A session that ends (SIGHUP), a kill (SIGTERM) and Ctrl+C (SIGINT) end the program as Exit
# does, even while an alarm rings with its hot key held: exit code 0, config.cfg untouched,
# and the hot key free for other clients again.
source "$(dirname "$0")/lib.sh" "$1"
source "$(dirname "$0")/hotkey_lib.sh"

hotkey_start_x
hotkey_install 3088  # Ctrl + Alt + X
before=$(cat "$E2E_APP/config.cfg")
ended() { ! kill -0 "$E2E_APP_PID" 2>/dev/null; }
for sig in TERM INT HUP; do
  e2e_start_app "$HOTKEY_START"
  e2e_wait_window
  # The other client comes after the program, so that it has the focus.
  start_key_peer
  peer=${E2E_PIDS[-1]}
  wait_ringing
  kill -s "$sig" "$E2E_APP_PID"
  wait_for ended || fail "SIG$sig did not end the program"
  rc=0
  wait "$E2E_APP_PID" || rc=$?
  E2E_APP_PID=
  [ "$rc" = 0 ] || fail "SIG$sig: exit code $rc"
  [ "$(cat "$E2E_APP/config.cfg")" = "$before" ] || fail "SIG$sig wrote to config.cfg"
  xdotool key ctrl+alt+x
  wait_for peer_got "0x78 ctrl+alt window" || fail "SIG$sig: the hot key is still held"
  kill "$peer"
done
echo "PASS"
