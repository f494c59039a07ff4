#!/usr/bin/env bash
# Waking the computer by the program's own kernel alarm timer (the capability kept): turned on
# in the dialog it arms one timer a minute before the next alarm; an earlier alarm added
# re-arms it, switched off again re-arms it back; a countdown moves it while it runs; turned
# off, nothing is left armed. What was armed is read from /proc/<pid>/fdinfo.
source "$(dirname "$0")/lib.sh" "$1"
source "$(dirname "$0")/wake_lib.sh"
if ! wake_have_capability; then
  echo "SKIP: this process may not hold an alarm timer (no CAP_WAKE_ALARM)"
  exit 77
fi

WAKE_START="2026-12-14 07:00:00"
WAKE_START_EPOCH=$(wake_epoch 07:00:00)
e2e_start_x
e2e_install "$(wake_config 0)"
e2e_align_second
e2e_start_app "$WAKE_START"
e2e_wait_window
sleep 0.5
wake_expect_armed none "off"

wake_open_dialog
wake_tab Options
wake_click_row
wake_expect_armed "$(wake_epoch 07:59:00)" "on, the 08:00 alarm"

wake_tab Alarms
wake_add_alarm Early 07 30
wake_expect_armed "$(wake_epoch 07:29:00)" "an alarm at 07:30 added"
wake_click_listed 1
wake_expect_armed "$(wake_epoch 07:59:00)" "that alarm switched off"

wake_tab Timers
started=$(e2e_now)
wake_start_timer1 5
# Ends 5 minutes (and the step that shows zero) after the start; woken a minute before.
wake_expect_armed "$(awk -v s="$started" -v a="$E2E_LAUNCH_SECOND" -v b="$WAKE_START_EPOCH" \
  'BEGIN { printf "%d", b + (s - a) + 301 - 60 }')" "a 5-minute countdown"
wake_stop_timer1
wake_expect_armed "$(wake_epoch 07:59:00)" "the countdown stopped"

wake_tab Options
wake_click_row
wake_expect_armed none "turned off"
wake_click_row
wake_expect_armed "$(wake_epoch 07:59:00)" "on again"
wake_close_dialog
[ "$(e2e_config_value Options WakeFromSleep)" = 1 ] || fail "WakeFromSleep=$(e2e_config_value Options WakeFromSleep) saved"
wake_quit
echo "PASS"
