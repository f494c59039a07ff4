#!/usr/bin/env bash
# Without CAP_WAKE_ALARM and without a power manager, the user's systemd manager wakes the
# computer (a stand-in on a private session bus records its calls): a leftover timer of our
# name is stopped at the start, one transient timer with WakeSystem= runs at a minute before
# the next alarm, a countdown replaces it while it runs, and it is stopped when the option is
# turned off and at Quit.
if [ -z "${E2E_SESSION_BUS:-}" ]; then
  E2E_SESSION_BUS=1 exec dbus-run-session --config-file="$(dirname "$0")/../support/session-bus.conf" -- bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh" "$1"
source "$(dirname "$0")/wake_lib.sh"

WAKE_START="2026-12-14 07:00:00"
WAKE_START_EPOCH=$(wake_epoch 07:00:00)
e2e_start_x
wake_start_fakes --systemd arm
e2e_install "$(wake_config 1)"
e2e_align_second
E2E_APP_PREFIX=$WAKE_NO_CAPABILITY e2e_start_app "$WAKE_START"
e2e_wait_window
wake_expect_calls state 1 "at the start"
[ "$(wake_count StopUnit)" = 1 ] || fail "no leftover timer stopped first"
[ "$(wake_calls StartTransientUnit name)" = dawnrook-wake.timer ] || fail "unit $(wake_calls StartTransientUnit name)"
calendar() { wake_calls StartTransientUnit properties.TimersCalendar | tail -n1; }
[ "$(calendar)" = '[["OnCalendar", "2026-12-14 07:59:00 UTC"]]' ] || fail "timer at $(calendar)"
[ "$(wake_calls StartTransientUnit properties.WakeSystem)" = true ] || fail "not WakeSystem="
[ "$(wake_calls state active)" = active ] || fail "the timer is $(wake_calls state active)"

# A 2-minute countdown: the timer is replaced (stopped, started anew) a minute before its end.
wake_open_dialog
wake_tab Timers
started=$(e2e_now)
wake_start_timer1 2
wake_expect_calls StartTransientUnit 2 "a countdown"
[ "$(wake_count StopUnit)" = 2 ] || fail "not stopped before the new timer"
end=$(awk -v s="$started" -v a="$E2E_LAUNCH_SECOND" -v b="$WAKE_START_EPOCH" \
  'BEGIN { printf "%d", b + (s - a) + 121 - 60 }')
at=$(date -u -d "$(calendar | sed 's/.*"OnCalendar", "\(.*\) UTC".*/\1/')" +%s)
[ $((at - end)) -le 3 ] && [ $((at - end)) -ge -3 ] || fail "countdown timer at $(calendar), not $(date -u -d "@$end" +%T)"
wake_stop_timer1
wake_expect_calls StartTransientUnit 3 "the countdown stopped"
[ "$(calendar)" = '[["OnCalendar", "2026-12-14 07:59:00 UTC"]]' ] || fail "back at $(calendar)"

wake_tab Options
wake_shot_status options
wake_click_row
wake_expect_calls StopUnit 4 "turned off"
wake_click_row
wake_expect_calls StartTransientUnit 4 "on again"
wake_close_dialog
wake_quit
[ "$(wake_count StopUnit)" = 5 ] || fail "Quit left the timer: $(wake_count StopUnit) stops"
[ "$(wake_count StartTransientUnit)" = 4 ] || fail "$(wake_count StartTransientUnit) timers started"
echo "PASS"
