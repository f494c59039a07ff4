#!/usr/bin/env bash
# Without CAP_WAKE_ALARM, the desktop's power manager wakes the computer (a stand-in of KDE's
# on a private session bus records scheduleWakeup and clearWakeup): one wake-up a minute before
# the next alarm, moved when an alarm rings, cleared when the option is turned off and when the
# program is ended by SIGTERM; a spent one (the manager called back) is not cleared. With no portal, the screen saver
# is inhibited while the alarm rings.
if [ -z "${E2E_SESSION_BUS:-}" ]; then
  E2E_SESSION_BUS=1 exec dbus-run-session --config-file="$(dirname "$0")/../support/session-bus.conf" -- bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh" "$1"
source "$(dirname "$0")/wake_lib.sh"

WAKE_START="2026-12-14 06:59:55"
config=$(printf '%s\r\n' "[Signal]" "Interval=0" \
  "[Alarm]" "UseSoundCard=1" "SCmode=2" "UsePCSpeaker=0" \
  "[Alarms]" "Count=2" "0Caption=Tea" "0Time=07:00" "0DOF=1111111" "0Enabled=1" \
  "1Caption=Late" "1Time=08:00" "1DOF=1111111" "1Enabled=1" \
  "[Options]" "WakeFromSleep=1" "[Position]" "Left=200" "Top=150" "Visible=1")
e2e_start_x
wake_start_fakes --kde --screensaver
e2e_install "$config"
E2E_APP_PREFIX=$WAKE_NO_CAPABILITY e2e_start_app "$WAKE_START"
e2e_audio_clock
e2e_wait_window
wake_expect_calls scheduleWakeup 1 "at the start"
[ "$(wake_calls scheduleWakeup timestamp)" = "$(wake_epoch 07:00:00)" ] ||
  fail "woken at $(wake_calls scheduleWakeup timestamp), not at the 07:00 alarm in its last minute"
[ -z "$(wake_timers)" ] || fail "an alarm timer without the capability"
service=$(wake_calls scheduleWakeup service)
[[ $service == :1.* ]] || fail "the callback goes to '$service', not the program's connection"
[ "$(wake_calls scheduleWakeup path)" = /org/dawnrook/Dawnrook/Wake ] || fail "callback path"

# The 07:00 alarm rings: the screen saver is inhibited, the wake-up moves to 07:59.
heard() { [ -n "$(e2e_first_sound)" ]; }
E2E_WAIT=15 wait_for heard || fail "the alarm did not ring"
wake_expect_calls Inhibit 1 "ringing"
[ "$(wake_calls Inhibit fake)" = screensaver ] || fail "inhibited by $(wake_calls Inhibit fake)"
wake_expect_calls scheduleWakeup 2 "rung"
[ "$(wake_calls scheduleWakeup timestamp | tail -n1)" = "$(wake_epoch 07:59:00)" ] ||
  fail "moved to $(wake_calls scheduleWakeup timestamp | tail -n1), not 07:59"
[ "$(wake_calls clearWakeup cookie)" = 1 ] || fail "the first wake-up was not cleared"
"$E2E_APP/dawnrook" --silence || fail "--silence found nothing ringing"
wake_expect_calls UnInhibit 1 "silenced"
[ "$(wake_calls UnInhibit cookie)" = "$(wake_calls Inhibit cookie)" ] || fail "another cookie released"

# Turned off: cleared; on again: scheduled again.
wake_open_dialog
wake_tab Options
wake_shot_status options
wake_click_row
wake_expect_calls clearWakeup 2 "turned off"
wake_click_row
wake_expect_calls scheduleWakeup 3 "on again"

# The wake-up comes due: the manager calls back, and the spent cookie is not cleared when an
# earlier alarm moves the next moment.
gdbus call --session --dest org.kde.Solid.PowerManagement --object-path /org/kde/Solid/PowerManagement \
  --method org.dawnrook.Fake.FireWakeup >/dev/null
[ "$(wake_calls wakeupCallback outcome)" = delivered ] ||
  fail "the callback: $(wake_calls wakeupCallback outcome)"
wake_tab Alarms
wake_add_alarm Early 07 30
wake_expect_calls scheduleWakeup 4 "an alarm at 07:30 added"
[ "$(wake_calls scheduleWakeup timestamp | tail -n1)" = "$(wake_epoch 07:29:00)" ] || fail "not at 07:29"
[ "$(wake_count clearWakeup)" = 2 ] || fail "a spent wake-up was cleared"

# Ended by a signal (a session that ends, a kill), as Exit ends it.
kill -TERM "$E2E_APP_PID"
wait "$E2E_APP_PID" || fail "exit code $? after SIGTERM"
E2E_APP_PID=
[ "$(wake_count clearWakeup)" = 3 ] || fail "SIGTERM left the wake-up scheduled"
[ "$(wake_calls clearWakeup cookie | tail -n1)" = "$(wake_calls scheduleWakeup cookie | tail -n1)" ] ||
  fail "SIGTERM cleared another wake-up"
echo "PASS"
