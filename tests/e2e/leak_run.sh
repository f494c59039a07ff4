#!/usr/bin/env bash
# The real program of a sanitizer build under LeakSanitizer, on a session bus and a display of
# its own: an alarm rings, is snoozed, the dialog is opened, and Quit ends the program, whose
# leak check at the end must find nothing. Run by scripts/sanitize.sh on its AddressSanitizer
# build (not a ctest test: the program it needs is the sanitizer build's).
# Usage: leak_run.sh <folder of the sanitizer build's program>
source "$(dirname "$0")/../support/private_bus.sh"
private_bus_reexec E2E_SESSION_BUS "$0" "$@"
source "$(dirname "$0")/lib.sh" "$1"

# Leaks of the libraries' own making, outside the program's reach, are listed in the file.
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=0:detect_leaks=1:verify_asan_link_order=0
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")/.." && pwd)/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

config=$(printf '%s\r\n' "[Signal]" "Interval=0" \
  "[Alarm]" "UseSoundCard=1" "SCmode=2" "UsePCSpeaker=0" \
  "[Alarms]" "Count=1" "0Caption=Wake" "0Time=07:30" "0DOF=1111111" "0Enabled=1" \
  "[Position]" "Left=200" "Top=150" "Visible=1")
e2e_start_x
e2e_start_dunst
e2e_install "$config"
e2e_start_app "2026-12-14 07:29:56"
e2e_wait_window
heard() { [ -n "$(e2e_first_sound)" ]; }
E2E_WAIT=30 wait_for heard || fail "the alarm did not ring"
command() { timeout 30 "$E2E_APP/dawnrook" "$@" >>"$E2E_TMP/commands.log" 2>&1; }
command --snooze || fail "--snooze failed: $(cat "$E2E_TMP/commands.log")"
command --configure || fail "--configure failed: $(cat "$E2E_TMP/commands.log")"
E2E_WAIT=60 e2e_wait_for_window "Dawnrook configuration" >/dev/null || fail "the dialog did not open"
command --quit || fail "--quit failed: $(cat "$E2E_TMP/commands.log")"
rc=0
E2E_WAIT=60 wait_for eval '! kill -0 "$E2E_APP_PID"' || fail "the program did not end"
wait "$E2E_APP_PID" || rc=$?
E2E_APP_PID=
if grep -q -e 'LeakSanitizer' -e 'AddressSanitizer' -e 'runtime error' "$E2E_TMP/app.log"; then
  cat "$E2E_TMP/app.log"
  fail "the sanitizer reported (exit code $rc)"
fi
[ "$rc" = 0 ] || fail "the program ended with $rc"
echo "PASS: no leak, through a ring, a snooze and the dialog"
