#!/usr/bin/env bash
# A user systemd manager that may not wake the computer takes the timer and fails it (a
# stand-in on a private session bus answers so): the Options page then says why instead of
# what wakes the computer, and the program says it once on stderr.
if [ -z "${E2E_SESSION_BUS:-}" ]; then
  E2E_SESSION_BUS=1 exec dbus-run-session --config-file="$(dirname "$0")/../support/session-bus.conf" -- bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh" "$1"
source "$(dirname "$0")/wake_lib.sh"

WAKE_START="2026-12-14 07:00:00"
e2e_start_x
wake_start_fakes --systemd refuse
e2e_install "$(wake_config 0)"
E2E_APP_PREFIX=$WAKE_NO_CAPABILITY e2e_start_app "$WAKE_START"
e2e_wait_window
wake_open_dialog
wake_tab Options
# Before any timer was asked for, the manager is taken at its word.
wake_shot_status before
wake_click_row
wake_expect_calls state 1 "turned on"
[ "$(wake_calls state result)" = resources ] || fail "the stand-in did not fail the timer"
refused() { grep -q "no wake-up: the user's systemd manager may not wake the computer" "$E2E_TMP/app.log"; }
wait_for refused || fail "the refusal was not reported"
sleep 0.3
wake_shot_status refused
cmp -s "$E2E_TMP/before.png" "$E2E_TMP/refused.png" && fail "the Options page did not change its word"
# The picture holds text (dark pixels), not an empty line.
dark=$(convert "$E2E_TMP/refused.png" -colorspace Gray -threshold 50% -format "%[fx:int(w*h*(1-mean))]" info:)
[ "$dark" -gt 100 ] || fail "no reason shown under the option ($dark dark pixels)"
echo "PASS"
