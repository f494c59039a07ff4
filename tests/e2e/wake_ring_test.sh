#!/usr/bin/env bash
# An alarm rings on a machine that is woken for it (the program's own alarm timer): in its
# last minute the timer is at the alarm itself; while it rings the desktop portal's idle
# inhibitor is held (stand-ins of the portal and of the screen saver on a private session
# bus record it), and released when it is snoozed; the timer moves to the next occurrence as
# it rings and to the snooze's end when snoozed.
if [ -z "${E2E_SESSION_BUS:-}" ]; then
  E2E_SESSION_BUS=1 exec dbus-run-session --config-file="$(dirname "$0")/../support/session-bus.conf" -- bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh" "$1"
source "$(dirname "$0")/wake_lib.sh"
if ! wake_have_capability; then
  echo "SKIP: this process may not hold an alarm timer (no CAP_WAKE_ALARM)"
  exit 77
fi

WAKE_START="2026-12-14 07:59:53"
WAKE_START_EPOCH=$(wake_epoch 07:59:53)
e2e_start_x
wake_start_fakes --portal --screensaver
e2e_install "$(wake_config 1)"
e2e_align_second
e2e_start_app "$WAKE_START"
e2e_audio_clock
e2e_wait_window
wake_expect_armed "$(wake_epoch 08:00:00)" "in the alarm's last minute"
[ "$(wake_count Inhibit)" = 0 ] || fail "inhibited before anything rang"

heard() { [ -n "$(e2e_first_sound)" ]; }
E2E_WAIT=15 wait_for heard || fail "the alarm did not ring"
wake_expect_calls Inhibit 1 "ringing"
[ "$(wake_calls Inhibit fake)" = portal ] || fail "inhibited by $(wake_calls Inhibit fake), not the portal"
[ "$(wake_calls Inhibit flags)" = 8 ] || fail "inhibit flags $(wake_calls Inhibit flags), not idle (8)"
wake_expect_armed "$(($(wake_epoch 07:59:00) + 86400))" "rung: the next occurrence"

snoozed=$(e2e_now)
"$E2E_APP/dawnrook" --snooze || fail "--snooze found nothing ringing"
wake_expect_calls Close 1 "snoozed"
[ "$(wake_calls Close handle)" = "$(wake_calls Inhibit handle)" ] || fail "another request was closed"
[ "$(wake_count UnInhibit)" = 0 ] || fail "the screen saver was released, never inhibited"
wake_expect_armed "$(awk -v s="$snoozed" -v a="$E2E_LAUNCH_SECOND" -v b="$WAKE_START_EPOCH" \
  'BEGIN { printf "%d", b + (s - a) + 300 - 60 }')" "snoozed five minutes"
wake_quit
[ "$(wake_count Inhibit)" = 1 ] || fail "$(wake_count Inhibit) inhibitions for one ring"
echo "PASS"
