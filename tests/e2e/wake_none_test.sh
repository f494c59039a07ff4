#!/usr/bin/env bash
# Nothing may wake the computer here (no CAP_WAKE_ALARM, no power manager, no user systemd
# manager on the session bus): the Options page says so and the option cannot be turned on.
if [ -z "${E2E_SESSION_BUS:-}" ]; then
  E2E_SESSION_BUS=1 exec dbus-run-session --config-file="$(dirname "$0")/../support/session-bus.conf" -- bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh" "$1"
source "$(dirname "$0")/wake_lib.sh"

e2e_start_x
e2e_install "$(wake_config 0)"
E2E_APP_PREFIX=$WAKE_NO_CAPABILITY e2e_start_app "2026-12-14 07:00:00"
e2e_wait_window
wake_open_dialog
wake_tab Options
wake_shot_status none
wake_click_row
wake_close_dialog
[ "$(e2e_config_value Options WakeFromSleep)" = 0 ] ||
  fail "the option was turned on: WakeFromSleep=$(e2e_config_value Options WakeFromSleep)"
[ -z "$(wake_timers)" ] || fail "an alarm timer without the capability"
echo "PASS"
