# Shared steps of the wake tests, sourced after lib.sh: the settings, the program's own alarm
# timer read from /proc, the desktop services' stand-ins (tests/support/desktop_services.py)
# with what they recorded, and the dialog's controls that the tests click.

WAKE_SUPPORT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../support" && pwd)"
WAKE_CALLS="$E2E_TMP/calls.jsonl"
# Without CAP_WAKE_ALARM, as a session that pam_systemd gave none.
WAKE_NO_CAPABILITY="setpriv --inh-caps -wake_alarm --bounding-set -wake_alarm"

# config.cfg: the alarm "Late" at $2 (default 08:00) every day, only the ring sounding; the
# wake option on or off ($1); snooze five minutes.
wake_config() {
  printf '%s\r\n' "[Signal]" "Interval=0" \
    "[Alarm]" "UseSoundCard=1" "SCmode=2" "UsePCSpeaker=0" \
    "[Alarms]" "Count=1" "0Caption=Late" "0Time=${2:-08:00}" "0DOF=1111111" "0Enabled=1" \
    "[Options]" "SnoozeMinutes=5" "WakeFromSleep=$1" \
    "[Position]" "Left=200" "Top=150" "Visible=1"
}

# Seconds since the epoch of a time of day on the test's Monday, 14 December 2026 (UTC).
wake_epoch() { date -u -d "2026-12-14 $1" +%s; }

# Whether this process may hold a kernel alarm timer at all (CAP_WAKE_ALARM is bit 35).
wake_have_capability() {
  local eff
  eff=$(awk '/^CapEff:/ { print $2 }' /proc/self/status)
  (((16#$eff >> 35) & 1))
}

# The program's timerfds on CLOCK_REALTIME_ALARM: "<fd> <seconds left>" each.
wake_timers() {
  awk '/^clockid: 8$/ { n = split(FILENAME, part, "/"); fd[FILENAME] = part[n] }
    /^it_value:/ { gsub(/[(,]/, " "); left[FILENAME] = $2 }
    END { for (f in fd) print fd[f], left[f] }' "/proc/$E2E_APP_PID"/fdinfo/* 2>/dev/null || true
}

# The moment the program's alarm timer is armed for, in the program's (fake) wall time; nothing
# when it holds none. The fake clock started at $WAKE_START_EPOCH at $E2E_LAUNCH_SECOND.
wake_armed_at() {
  local timers
  timers=$(wake_timers)
  [ -n "$timers" ] || return 0
  [ "$(wc -l <<<"$timers")" = 1 ] || fail "more than one alarm timer: $timers"
  awk -v left="${timers#* }" -v start="$WAKE_START_EPOCH" -v launch="$E2E_LAUNCH_SECOND" \
    -v now="${EPOCHREALTIME/,/.}" 'BEGIN { printf "%d\n", start + (now - launch) + left + 0.5 }'
}

# Waits until the alarm timer is armed within 3 s of $1 (seconds since the epoch), or until
# none is left ($1 = none).
wake_armed_near() {
  local at
  at=$(wake_armed_at)
  if [ "$1" = none ]; then [ -z "$at" ]; else [ -n "$at" ] && [ $((at - $1)) -le 3 ] && [ $((at - $1)) -ge -3 ]; fi
}
wake_expect_armed() {
  wait_for wake_armed_near "$1" ||
    fail "$2: the alarm timer is at '$(wake_armed_at)', not $1 ($(date -u -d "@${1/none/0}" +%T))"
  echo "$2: armed $( [ "$1" = none ] && echo none || date -u -d "@$1" +%T)"
}

# Starts the stand-ins ("--kde", "--systemd arm", ...) on the session bus, on the program's
# fake clock (the power manager refuses a wake-up in the past).
wake_start_fakes() {
  local lib
  lib=$(e2e_faketime_lib)
  LD_PRELOAD="$lib" FAKETIME="@$WAKE_START" FAKETIME_DONT_FAKE_MONOTONIC=1 \
    /usr/bin/python3 "$WAKE_SUPPORT/desktop_services.py" --log "$WAKE_CALLS" "$@" \
    >"$E2E_TMP/fakes.out" 2>&1 &
  E2E_PIDS+=($!)
  wait_for grep -q ready "$E2E_TMP/fakes.out" || fail "the stand-ins did not start: $(cat "$E2E_TMP/fakes.out")"
}

# The value of a field (a dotted path into the JSON line) of each call named $1 that the
# stand-ins took (not those they answered with an error), one a line; JSON for what is not
# text.
wake_calls() {
  /usr/bin/python3 - "$WAKE_CALLS" "$1" "${2:-call}" <<'PY'
import json, sys
path, call, field = sys.argv[1:]
try:
    lines = open(path).read().splitlines()
except FileNotFoundError:
    lines = []
for line in lines:
    try:
        entry = json.loads(line)
    except ValueError:
        continue  # a line being written
    if entry["call"] != call or "error" in entry:
        continue
    value = entry
    for key in field.split("."):
        value = value.get(key) if isinstance(value, dict) else None
    print(value if isinstance(value, str) else json.dumps(value))
PY
}
wake_count() { wake_calls "$1" | wc -l; }
# Waits until $2 calls named $1 are recorded.
wake_calls_reach() { [ "$(wake_count "$1")" -ge "$2" ]; }
wake_expect_calls() { wait_for wake_calls_reach "$1" "$2" || fail "$3: $(wake_count "$1") $1 calls, not $2"; }

# The dialog, opened through a later start, and its controls by their place in it (the pages'
# client area starts at 2,24).
wake_open_dialog() {
  "$E2E_APP/dawnrook" --configure
  WAKE_DIALOG=$(e2e_wait_for_window "Dawnrook configuration") || fail "the dialog did not open"
  read -r WAKE_DX WAKE_DY _ _ < <(e2e_geometry "$WAKE_DIALOG")
  sleep 0.3
}
wake_click() {
  xdotool mousemove $((WAKE_DX + $1)) $((WAKE_DY + $2)) click 1
  sleep 0.15
}
wake_tab() {
  case $1 in
  Alarms) wake_click 90 12 ;;
  Timers) wake_click 152 12 ;;
  Options) wake_click 211 12 ;;
  esac
  sleep 0.2
}
# "Wake the computer from sleep for alarms" on the Options page.
wake_click_row() { wake_click 17 149; }
# The Options page's status line under that row, as a picture in $E2E_TMP/$1.png (also kept
# in $E2E_SHOTS when that names a folder, to be looked at).
wake_shot_status() {
  import -window root -crop 340x28+$((WAKE_DX + 30))+$((WAKE_DY + 163)) +repage "$E2E_TMP/$1.png"
  if [ -n "${E2E_SHOTS:-}" ]; then
    import -window "$WAKE_DIALOG" "$E2E_SHOTS/$(basename "$0" .sh)-$1.png"
  fi
}
wake_close_dialog() {
  wake_click 325 272
  wait_for bash -c "! xdotool search --onlyvisible --name '^Dawnrook configuration$'" ||
    fail "the dialog did not close"
}
# Alarms page: a new alarm named $1 at $2:$3 on every day.
wake_add_alarm() {
  wake_click 340 214 # ADD
  xdotool type --delay 20 "$1"
  xdotool key Tab
  xdotool type --delay 20 "$2"
  xdotool key Tab
  xdotool type --delay 20 "$3"
  local k
  for k in 0 1 2 3 4 5 6; do wake_click $((8 + 36 * k)) 236; done
  wake_click 340 214 # OK
}
# Alarms page: the check box of the list's row $1 (0 first).
wake_click_listed() { wake_click 12 $((52 + 13 * $1)); }
# Timers page: Timer 1 set to $1 minutes, started; stopped.
wake_start_timer1() {
  local k
  for ((k = 0; k < $1; k++)); do wake_click 73 87; done
  wake_click 144 60
}
wake_stop_timer1() { wake_click 145 98; }

# Ends the program as --quit does, and waits for its end.
wake_quit() {
  "$E2E_APP/dawnrook" --quit
  wait_for bash -c "! kill -0 $E2E_APP_PID 2>/dev/null" || fail "the program did not end"
  wait "$E2E_APP_PID" || fail "exit code $?"
  E2E_APP_PID=
}
