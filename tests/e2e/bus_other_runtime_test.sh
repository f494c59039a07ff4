#!/usr/bin/env bash
# An instance on the session bus keeps its lock in its own runtime folder; commands from a
# start whose runtime folder differs (another XDG_RUNTIME_DIR, or none) reach it over the
# bus all the same, and make no folder of their own.
if [ -z "${E2E_IN_BUS:-}" ]; then
  command -v dbus-run-session >/dev/null || { echo "dbus-run-session is not installed"; exit 1; }
  E2E_IN_BUS=1 exec dbus-run-session --config-file="$(dirname "$0")/../support/session-bus.conf" -- bash "$0" "$@"
fi
E2E_SESSION_BUS=1
source "$(dirname "$0")/lib.sh" "$1"

owned() {
  gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.NameHasOwner org.dawnrook.Dawnrook | grep -q true
}
# Runs the program with the environment given before it; its exit code, output in $out.
out="$E2E_TMP/second.out"
run() {
  local rc=0
  env "$@" >"$out" 2>&1 || rc=$?
  echo "$rc"
}

e2e_start_x
e2e_install
e2e_start_app
e2e_wait_window
wait_for owned || fail "the instance did not take its name"

mkdir -m 0700 "$E2E_TMP/home" "$E2E_TMP/run2"
rc=$(run -u XDG_RUNTIME_DIR HOME="$E2E_TMP/home" timeout 20 "$E2E_APP/dawnrook" --silence)
[ "$rc" = 0 ] || fail "--silence without XDG_RUNTIME_DIR ended with $rc: $(cat "$out")"
grep -q "nothing was ringing" "$out" || fail "--silence said: $(cat "$out")"
rc=$(run XDG_RUNTIME_DIR="$E2E_TMP/run2" timeout 20 "$E2E_APP/dawnrook" --snooze)
[ "$rc" = 0 ] || fail "--snooze from another runtime folder ended with $rc: $(cat "$out")"
[ -z "$(find "$E2E_TMP/home" "$E2E_TMP/run2" -mindepth 1)" ] || fail "a command made a folder"
rc=$(run XDG_RUNTIME_DIR="$E2E_TMP/run2" timeout 20 "$E2E_APP/dawnrook" --quit)
[ "$rc" = 0 ] || fail "--quit from another runtime folder ended with $rc: $(cat "$out")"
wait "$E2E_APP_PID" || fail "the instance ended with $?"
E2E_APP_PID=
echo "PASS"
