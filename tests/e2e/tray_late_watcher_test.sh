#!/usr/bin/env bash
# A panel that starts after the program (autostart at login runs before it): with no tray
# host at first, a StatusNotifierWatcher (fake_sni_watcher.py, on a private session bus)
# appears five seconds later, the program's icon registers with it, and "Hide clock" then
# hides the clock for good. While the clock is hidden the watcher is never asked again, and
# when the panel hangs (the watcher stopped with SIGSTOP) an alarm due two seconds later
# still rings on time and the program still answers on the bus.
if [ -z "${E2E_SESSION_BUS:-}" ]; then
  E2E_SESSION_BUS=1 exec dbus-run-session --config-file="$(dirname "$0")/../support/session-bus.conf" -- bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh" "$1"

config=$(printf '%s\r\n' "[Signal]" "Interval=0" \
  "[Alarm]" "UseSoundCard=1" "SCmode=2" "UsePCSpeaker=0" \
  "[Alarms]" "Count=1" "0Caption=Wake" "0Time=07:30" "0DOF=1111111" "0Enabled=1" \
  "[Position]" "Left=200" "Top=150" "Visible=1")
E2E_NO_TRAY=1 e2e_start_x
e2e_install "$config"

# The wall clock is an offset from the real one, read from a file the test rewrites (the
# real clock's fraction of a second is kept); waits stay on the real clock.
minute=$(date -u -d "2026-12-14 07:30:00" +%s)
timefile="$E2E_TMP/faketime.rc"
set_fake_time() { # the fake time $1 seconds before 07:30:00, from the current real second
  local now=${EPOCHREALTIME%[.,]*}
  local offset=$((minute - $1 - now))
  [ "$offset" -lt 0 ] || offset="+$offset"
  echo "$offset" >"$timefile"
  ALARM_REAL=$((now + $1))  # the real second at which the fake 07:30:00 begins
}
set_fake_time 600
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$E2E_TMP/audio.raw"
: >"$SDL_DISKAUDIOFILE"
e2e_start_app_clock_file "$timefile"
e2e_audio_clock
e2e_wait_window

# The panel comes five seconds after the program.
sleep 5
/usr/bin/python3 "$(dirname "$0")/fake_sni_watcher.py" --log "$E2E_TMP/watcher.log" \
  >"$E2E_TMP/watcher.out" 2>&1 &
watcher=$!
E2E_PIDS+=($watcher)
# A stopped process keeps its SIGTERM until it is continued: continue it on the way out.
trap 'rc=$?; kill -CONT $watcher 2>/dev/null; e2e_cleanup "$rc"' EXIT
wait_for grep -qx ready "$E2E_TMP/watcher.out" || fail "the watcher did not start"
registered() { grep -q ' RegisterStatusNotifierItem ' "$E2E_TMP/watcher.log"; }
wait_for registered || fail "the icon never registered: $(cat "$E2E_TMP/watcher.log")"
grep ' RegisterStatusNotifierItem ' "$E2E_TMP/watcher.log"

# "Hide clock" from the menu on the face's tab: the clock goes, and stays gone.
xdotool mousemove $((200 + 74)) $((150 + 10)) click 1
wait_for e2e_find_window Dawnrook || fail "no menu"
xdotool key Down Down Down Return
hidden() { [ -z "$(e2e_window)" ]; }
wait_for hidden || fail "Hide clock did not hide the clock"
asked_before=$(grep -c -E ' (Get|GetAll|Introspect) ' "$E2E_TMP/watcher.log" || true)
sleep 3
hidden || fail "the hidden clock came back"
asked_after=$(grep -c -E ' (Get|GetAll|Introspect) ' "$E2E_TMP/watcher.log" || true)
echo "questions to the watcher: $asked_before when hidden, $asked_after three seconds later"
[ "$asked_after" = "$asked_before" ] || fail "the watcher is asked while the clock is hidden"

# The panel hangs; the alarm is due two seconds later.
kill -STOP "$watcher"
set_fake_time 2
heard() { [ -n "$(e2e_first_sound)" ]; }
E2E_WAIT=10 wait_for heard || fail "the alarm did not ring"
onset=$(e2e_time_of_byte "$(e2e_first_sound)")
[ -n "$onset" ] || fail "no time for the ring's first sound"
after=$(awk -v a="$ALARM_REAL" -v b="$onset" 'BEGIN { printf "%.3f", b - a }')
echo "ring heard ${after}s after 07:30:00 with the watcher stopped"
# A ring armed for the minute may start a few milliseconds before it (the device's buffer).
awk -v t="$after" 'BEGIN { exit !(t >= -0.02 && t <= 1.0) }' || fail "ring ${after}s after the minute"
answer=$(timeout 10 gdbus call --session --dest org.dawnrook.Dawnrook \
  --object-path /org/dawnrook/Dawnrook --method org.dawnrook.Dawnrook.Silence) ||
  fail "the program does not answer on the bus"
[ "$answer" = "(true,)" ] || fail "Silence answered $answer"
hidden || fail "the hidden clock came back while the panel hung"
kill -CONT "$watcher"
echo "PASS"
