#!/usr/bin/env bash
# Alarms from the command line, through the running instance's socket (no session bus):
# --list as text and JSON, --add with its days, --enable and --disable, each saved at once and
# shown at once in an open dialog; unknown names, bad times, days and countdowns refused with
# exit code 2 and nothing changed; --skip kept in the state file and listed, --timer and
# --timer-stop, --dismiss refused without a snooze; Qt's own options are taken.
source "$(dirname "$0")/lib.sh" "$1"

e2e_start_x
e2e_install $'[Alarms]\r\nCount=1\r\n0Caption=Wake\r\n0Time=07:30\r\n0DOF=0111110\r\n0Enabled=1\r\n'
# Sunday 13 December 2026, 22:18 (UTC): the next Wake is Monday 07:30, 9 h 12 min ahead.
e2e_start_app "2026-12-13 22:18:00"
e2e_wait_window

out="$E2E_TMP/out"
err="$E2E_TMP/err"
# Runs a later start; its exit code in $rc, its output in $out and $err.
run() {
  rc=0
  timeout 20 "$E2E_APP/dawnrook" "$@" >"$out" 2>"$err" || rc=$?
}
expect() {  # CODE ARGS...: the exit code, and nothing on the other stream
  local code=$1
  shift
  run "$@"
  [ "$rc" = "$code" ] || fail "$* ended with $rc (wanted $code): $(cat "$out" "$err")"
  if [ "$code" = 0 ]; then [ ! -s "$err" ] || fail "$*: stderr $(cat "$err")"; fi
  if [ "$code" != 0 ]; then [ ! -s "$out" ] || fail "$*: stdout $(cat "$out")"; fi
}
config() { cat "$E2E_APP/config.cfg"; }

expect 0 --list
grep -Eq '^  Wake  07:30  MO TU WE TH FR  on   next Mon 07:30, in 9 h 1[12] min$' "$out" ||
  fail "--list: $(cat "$out")"
grep -qx 'Snoozes: none' "$out" || fail "--list snoozes: $(cat "$out")"
grep -qx '  Timer 1  000:00:00  stopped' "$out" || fail "--list countdowns: $(cat "$out")"

expect 0 --add Tea 16:00 --days sa,su
grep -Eq "^Added 'Tea' at 16:00: Next: Tea, Sat 16:00, in 5 d 17 h 4[12] min$" "$out" ||
  fail "--add said: $(cat "$out")"
[ "$(e2e_config_value Alarms Count)" = 2 ] || fail "--add did not save: $(config)"
[ "$(e2e_config_value Alarms 1Caption)" = Tea ] || fail "name: $(config)"
[ "$(e2e_config_value Alarms 1DOF)" = 1000001 ] || fail "days: $(config)"
[ "$(e2e_config_value Alarms 1Enabled)" = 1 ] || fail "a new alarm is switched on: $(config)"
expect 0 --add Nap 7:05 --once
[ "$(e2e_config_value Alarms 2Time)" = 07:05 ] || fail "time: $(config)"
[ "$(e2e_config_value Alarms 2DOF)" = 0000000 ] || fail "once: $(config)"
expect 0 --add Daily 06:00
[ "$(e2e_config_value Alarms 3DOF)" = 1111111 ] || fail "no days given is every day: $(config)"

expect 0 --list --json
python3 - "$out" <<'PY' || fail "--list --json: $(cat "$out")"
import json, sys
data = json.load(open(sys.argv[1]))
alarms = {a["name"]: a for a in data["alarms"]}
assert list(alarms) == ["Wake", "Tea", "Nap", "Daily"], list(alarms)
assert alarms["Wake"]["days"] == ["mo", "tu", "we", "th", "fr"]
assert alarms["Wake"]["next"] == "2026-12-14T07:30:00+00:00", alarms["Wake"]
assert 33060 <= alarms["Wake"]["next_in_seconds"] <= 33120, alarms["Wake"]
assert alarms["Nap"]["once"] is True and alarms["Nap"]["days"] == []
assert alarms["Nap"]["next"] == "2026-12-14T07:05:00+00:00"
assert data["snoozes"] == []
assert [c["timer"] for c in data["countdowns"]] == [1, 2]
assert data["countdowns"][0] == {"timer": 1, "remaining": "000:00:00", "running": False,
                                 "runs_out": None}
PY

expect 0 --disable Wake
grep -qx "'Wake' is off" "$out" || fail "--disable said: $(cat "$out")"
[ "$(e2e_config_value Alarms 0Enabled)" = 0 ] || fail "--disable did not save: $(config)"
expect 0 --enable Wake
grep -Eq "^'Wake' is on: Next: Wake, Mon 07:30, in 9 h 1[12] min$" "$out" ||
  fail "--enable said: $(cat "$out")"
[ "$(e2e_config_value Alarms 0Enabled)" = 1 ] || fail "--enable did not save: $(config)"

# Refusals: exit code 2, a message, nothing changed.
before=$(config)
refused() {  # MESSAGE ARGS...
  local message=$1
  shift
  expect 2 "$@"
  grep -qF "$message" "$err" || fail "$*: $(cat "$err")"
  [ "$(config)" = "$before" ] || fail "$* changed config.cfg"
}
refused "no alarm named 'Sleep' (alarms: 'Wake', 'Tea', 'Nap', 'Daily')" --enable Sleep
refused "no alarm named 'wake'" --disable wake
refused "an alarm named 'Tea' is there already" --add Tea 17:00
refused "'24:00' is no time of day" --add Late 24:00
refused "'7.30' is no time of day" --add Late 7.30
refused "'mo,xx' is no list of days" --add Late 07:00 --days mo,xx
refused "options '--days' and '--once' go with '--add' only" --enable Wake --once
refused "an alarm name cannot be empty" --add "" 07:00
refused "an alarm name has at most 255 characters" --add "$(printf 'a%.0s' {1..256})" 07:00
refused "there are countdowns 1 and 2" --timer 3 10m
refused "'ten' needs a number before each unit" --timer 1 ten
refused "'1000h' is longer than a countdown holds" --timer 2 1000h
refused "option '--add' needs a name and a time" --add Lonely
refused "options '--list' and '--enable' exclude each other" --list --enable Wake

# A skip: said with when it rings next, kept in the state file, listed; one that cannot skip,
# or an unknown name, is refused and nothing changes.
state="$E2E_APP/config.cfg.state"
expect 0 --skip Wake
grep -Eq "^'Wake' skips Mon 07:30: Next: Wake, Tue 07:30, in 1 d 9 h 1[12] min$" "$out" ||
  fail "--skip said: $(cat "$out")"
grep -q '^skip [0-9]* 07:30 0111110 Wake$' "$state" || fail "the skip is not kept: $(cat "$state")"
expect 0 --skip Wake
grep -q "skips Mon 07:30 already" "$out" || fail "a second --skip: $(cat "$out")"
expect 0 --list
grep -Eq '^  Wake +07:30  MO TU WE TH FR +on   next Tue 07:30, in 1 d 9 h 1[12] min  \(Skips Mon 07:30\)$' "$out" ||
  fail "--list with the skip: $(cat "$out")"
refused "'Nap' rings once" --skip Nap
refused "no alarm named 'Sleep'" --skip Sleep
refused "no snooze of 'Wake' is pending" --dismiss Wake

# Countdowns: started with its length, listed while it runs, a second start refused, stopped.
expect 0 --timer 1 10m
grep -Eq '^Timer 1 runs: 000:10:00, rings at 22:(28|29)$' "$out" || fail "--timer said: $(cat "$out")"
expect 0 --list
grep -Eq '^  Timer 1  000:(10:00|09:5[0-9])  running, runs out Sun 22:(28|29)' "$out" ||
  fail "--list with a countdown: $(cat "$out")"
refused "Timer 1 runs already" --timer 1 5m
expect 0 --timer-stop 1
grep -Eq '^Timer 1 stopped at 000:(10:00|09:5[0-9])$' "$out" || fail "--timer-stop said: $(cat "$out")"
expect 0 --timer-stop 2
grep -qx 'Timer 2 is not running' "$out" || fail "--timer-stop of a stopped one: $(cat "$out")"
[ "$(config)" = "$before" ] || fail "a skip or a countdown changed config.cfg"

# Qt's own options are taken, with their values.
expect 0 -reverse --list
expect 0 --list -style Fusion -stylesheet=/dev/null --platform offscreen
expect 2 --list -style
grep -q "option '-style' needs a value" "$err" || fail "-style alone: $(cat "$err")"

# An open dialog shows an added alarm at once.
expect 0 --configure
dialog=$(e2e_wait_for_window "Dawnrook configuration") || fail "the dialog did not open"
read -r dx dy _ < <(e2e_geometry "$dialog")
xdotool mousemove $((dx + 90)) $((dy + 12)) click 1
sleep 0.5
import -window "$dialog" "$E2E_TMP/before.png"
expect 0 --add Coffee 10:15
shown() {
  import -window "$dialog" "$E2E_TMP/after.png"
  ! cmp -s "$E2E_TMP/before.png" "$E2E_TMP/after.png"
}
wait_for shown || fail "the open dialog did not show the new alarm"
[ "$(e2e_config_value Alarms 4Caption)" = Coffee ] || fail "not saved with the dialog open"

# Nothing running: exit code 1.
expect 0 --quit
wait "$E2E_APP_PID" || fail "the instance ended with $?"
E2E_APP_PID=
expect 1 --list
grep -qx "dawnrook: Dawnrook is not running" "$err" || fail "--list with none: $(cat "$err")"

# A settings file that cannot be written: the change is taken back and the start says so.
: >"$E2E_TMP/not-a-folder"
"$E2E_APP/dawnrook" --config "$E2E_TMP/not-a-folder/config.cfg" >"$E2E_TMP/app.log" 2>&1 &
E2E_APP_PID=$!
e2e_wait_window
expect 1 --add Wake 07:30
grep -qx "dawnrook: Unable to write to $E2E_TMP/not-a-folder/config.cfg: Not a directory; nothing changed" "$err" ||
  fail "an unwritable file: $(cat "$err")"
expect 0 --list
grep -qx "Alarms: none" "$out" || fail "the refused write was kept: $(cat "$out")"
echo "PASS"
