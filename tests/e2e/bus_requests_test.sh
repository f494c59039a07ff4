#!/usr/bin/env bash
# The requests with arguments over the session bus: a later start whose runtime folder is
# another one (so that no socket can carry them) lists, adds and switches alarms through the
# bus, with the same answers and exit codes as over the socket; the D-Bus methods called
# straight away answer with their text, or with a Refused or Failed error.
E2E_SESSION_BUS=1
source "$(dirname "$0")/lib.sh" "$1"

e2e_start_private_bus

owned() {
  gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.NameHasOwner org.dawnrook.Dawnrook | grep -q true
}
call() {
  gdbus call --session --dest org.dawnrook.Dawnrook --object-path /org/dawnrook/Dawnrook \
    --method "org.dawnrook.Dawnrook.$1" "${@:2}"
}
out="$E2E_TMP/out"
err="$E2E_TMP/err"
mkdir -m 0700 "$E2E_TMP/run2"
# A later start from another runtime folder; its exit code in $rc.
run() {
  rc=0
  XDG_RUNTIME_DIR="$E2E_TMP/run2" timeout 20 "$E2E_APP/dawnrook" "$@" >"$out" 2>"$err" || rc=$?
}

e2e_start_x
e2e_install $'[Alarms]\r\nCount=1\r\n0Caption=Wake\r\n0Time=07:30\r\n0DOF=0111110\r\n0Enabled=1\r\n'
e2e_start_app "2026-12-13 22:18:00"
e2e_wait_window
wait_for owned || fail "the instance did not take its name"

run --add "Tea for two" 16:00 --days mo-fr
[ "$rc" = 0 ] || fail "--add over the bus ended with $rc: $(cat "$out" "$err")"
grep -q "^Added 'Tea for two' at 16:00: Next: Tea for two, Mon 16:00" "$out" || fail "$(cat "$out")"
[ "$(e2e_config_value Alarms 1Caption)" = "Tea for two" ] || fail "not saved"
run --disable "Tea for two"
[ "$rc" = 0 ] && [ "$(e2e_config_value Alarms 1Enabled)" = 0 ] || fail "--disable: $rc $(cat "$err")"
run --list
[ "$rc" = 0 ] || fail "--list over the bus ended with $rc"
grep -q "^  Tea for two  16:00  MO TU WE TH FR  off$" "$out" || fail "--list: $(cat "$out")"
run --enable Nobody
[ "$rc" = 2 ] || fail "an unknown name over the bus ended with $rc"
grep -qF "dawnrook: no alarm named 'Nobody'" "$err" || fail "$(cat "$err")"
run --timer 1 10m
[ "$rc" = 0 ] && grep -q "^Timer 1 runs: 000:10:00" "$out" || fail "--timer: $rc $(cat "$out" "$err")"
[ -z "$(find "$E2E_TMP/run2" -mindepth 1)" ] || fail "a later start made a folder"

# The methods themselves.
call List false | grep -q "Tea for two" || fail "List: $(call List false 2>&1)"
call List true | grep -qF '"name":"Wake"' || fail "List json: $(call List true 2>&1)"
call Add Nap 13:00 once | grep -q "Added 'Nap' at 13:00" || fail "Add"
[ "$(e2e_config_value Alarms 2DOF)" = 0000000 ] || fail "Add once"
call Add Daily 6:00 "" >/dev/null || fail "Add every day"
[ "$(e2e_config_value Alarms 3DOF)" = 1111111 ] || fail "Add with no days is every day"
refused() {
  local answer
  answer=$(call "$@" 2>&1) && fail "$1 answered: $answer"
  grep -q "org.dawnrook.Dawnrook.Error.Refused" <<<"$answer" || fail "$1: $answer"
}
refused Enable Nobody
refused Add Late 25:00 ""
refused Add Late 07:00 weekdays
refused Add Wake 07:00 ""
refused Timer 3 10m
refused Timer 1 ""
answer=$(call Skip Wake 2>&1) || fail "Skip: $answer"
grep -qF "'Wake' skips Mon 07:30: Next: Wake, Tue 07:30" <<<"$answer" || fail "Skip: $answer"
refused Skip Nap
refused Dismiss Wake
answer=$(call TimerStop 1 2>&1) || fail "TimerStop: $answer"
grep -qF "Timer 1 stopped at 000:" <<<"$answer" || fail "TimerStop: $answer"
[ "$(e2e_config_value Alarms Count)" = 4 ] || fail "a refusal changed the alarms"
echo "PASS"
