#!/usr/bin/env bash
# An alarm that comes due while an unanswered one rings joins it, with the real program on a
# private bus with a notification server: Delta rings at 07:29 and nobody answers; Echo and
# Foxtrot join it at 07:30. Killed then, the next start rings all three again; --snooze brings
# all three back as one, and --silence answers all three.
source "$(dirname "$0")/../support/private_bus.sh"
private_bus_reexec E2E_SESSION_BUS "$0" "$@"
source "$(dirname "$0")/lib.sh" "$1"
source "$(dirname "$0")/alert_joins_lib.sh"

alert_joins_start "Delta" "07:29" "Echo" "07:30" "Foxtrot" "07:30"

notified_once Delta || fail "Delta did not ring"
E2E_WAIT=75 notified_once "Delta, Echo, Foxtrot" || fail "Echo and Foxtrot did not join: $(summaries)"
echo "the alarms joined the unanswered alert: $(summaries | tail -n1)"

# A kill leaves all three unanswered: the next start rings them again, late.
kill -9 "$E2E_APP_PID"
wait "$E2E_APP_PID" 2>/dev/null || true
E2E_APP_PID=
e2e_start_app_clock_file "$timefile"
E2E_WAIT=20 wait_for notified_at_least "Delta, Echo, Foxtrot" 2 ||
  fail "the next start did not ring all three again: $(summaries)"
echo "the next start rang all three again"

command_rings --snooze
E2E_WAIT=75 wait_for notified_at_least "Delta, Echo, Foxtrot" 3 ||
  fail "the snooze did not bring all three back: $(summaries)"
echo "Snooze brought all three back"
command_rings --silence
answered_in_full
echo "PASS"
