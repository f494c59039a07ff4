#!/usr/bin/env bash
# A snooze that comes due while two alarms ring joins their alert, with the real program on a
# private bus with a notification server: Charlie rings at 07:29 and is snoozed for a minute;
# Alpha and Bravo ring at 07:30, and Charlie's snooze, due two seconds later, joins them. The
# notification names all three; --snooze brings all three back as one; --silence answers all
# three, and nothing of them is left pending.
source "$(dirname "$0")/../support/private_bus.sh"
private_bus_reexec E2E_SESSION_BUS "$0" "$@"
source "$(dirname "$0")/lib.sh" "$1"
source "$(dirname "$0")/alert_joins_lib.sh"

alert_joins_start "Charlie" "07:29" "Alpha" "07:30" "Bravo" "07:30"

notified_once Charlie || fail "Charlie did not ring"
command_rings --snooze
E2E_WAIT=75 notified_once "Alpha, Bravo" || fail "Alpha and Bravo did not ring"
E2E_WAIT=15 notified_once "Alpha, Bravo, Charlie" ||
  fail "Charlie's snooze did not join: $(summaries)"
echo "the snooze joined the alert: $(summaries | tail -n1)"

command_rings --snooze
grep -q '^snooze ' "$E2E_APP/config.cfg.state" || fail "no snooze kept"
E2E_WAIT=75 wait_for notified_at_least "Alpha, Bravo, Charlie" 2 ||
  fail "the snooze did not bring all three back: $(summaries)"
echo "Snooze brought all three back"

command_rings --silence
answered_in_full
echo "PASS"
