#!/usr/bin/env bash
# Another user holds org.dawnrook.Dawnrook on a bus that admits others: a start does not hand
# its command to that program but runs as the instance without the name, and says why; its
# commands then come through the socket, and the stranger hears none of them.
source "$(dirname "$0")/lib.sh" "$1"
if [ "$(id -u)" != 0 ] || ! command -v setpriv >/dev/null; then
  echo "SKIP: running a program as another user needs root and setpriv"
  exit 77
fi
STAND_IN=${E2E_BUS_STAND_IN:?the stand-in program}

# A bus that lets every user in, on an abstract socket: no file permission stands in the way.
e2e_start_private_bus

# The stranger: uid 65534 (nobody).
env -u XDG_RUNTIME_DIR HOME=/ setpriv --reuid=65534 --regid=65534 --clear-groups "$STAND_IN" \
  >"$E2E_TMP/stand-in.log" 2>&1 &
E2E_PIDS+=($!)
wait_for grep -q '^owned$' "$E2E_TMP/stand-in.log" ||
  fail "the stand-in did not take the name: $(cat "$E2E_TMP/stand-in.log")"

e2e_start_x
e2e_install
e2e_start_app
e2e_wait_window
grep -q "belongs to another user (uid 65534)" "$E2E_TMP/app.log" ||
  fail "the start did not say why it runs without the name: $(cat "$E2E_TMP/app.log")"

rc=0
timeout 20 "$E2E_APP/dawnrook" --silence >"$E2E_TMP/silence.out" 2>&1 || rc=$?
[ "$rc" = 0 ] || fail "--silence ended with $rc: $(cat "$E2E_TMP/silence.out")"
grep -q "nothing was ringing" "$E2E_TMP/silence.out" ||
  fail "--silence did not reach the instance: $(cat "$E2E_TMP/silence.out")"
rc=0
timeout 20 "$E2E_APP/dawnrook" --quit >"$E2E_TMP/quit.out" 2>&1 || rc=$?
[ "$rc" = 0 ] || fail "--quit ended with $rc: $(cat "$E2E_TMP/quit.out")"
wait "$E2E_APP_PID" || fail "the instance ended with $?"
E2E_APP_PID=
calls=$(grep -v '^owned$' "$E2E_TMP/stand-in.log" || true)
[ -z "$calls" ] || fail "the stranger got commands: $calls"
echo "PASS"
