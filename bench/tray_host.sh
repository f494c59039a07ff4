#!/usr/bin/env bash
# The tray host on the session bus: idle CPU of the clock shown, of the clock hidden with a
# StatusNotifierWatcher (tests/e2e/fake_sni_watcher.py) as its tray, and hidden while that
# watcher hangs (SIGSTOP); the questions the watcher got while the clock was hidden; and the
# onset of an alarm due two seconds after the watcher hung. Asserts nothing.
#   bench/tray_host.sh [folder of the built program] [idle seconds per figure]
if [ -z "${E2E_SESSION_BUS:-}" ]; then
  E2E_SESSION_BUS=1 exec dbus-run-session --config-file="$(dirname "$0")/../tests/support/session-bus.conf" -- bash "$0" "$@"
fi
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/e2e/lib.sh" "${1:-$here/../build/out}"
secs=${2:-30}

cpu_ms() { cat /proc/"$1"/task/*/schedstat | awk '{ ns += $1 } END { printf "%d\n", ns / 1e6 }'; }
idle_cpu() { # CPU milliseconds of the program over $secs seconds from now
  local c0
  c0=$(cpu_ms "$E2E_APP_PID")
  sleep "$secs"
  echo $(($(cpu_ms "$E2E_APP_PID") - c0))
}
asked() { grep -c -E ' (Get|GetAll|Introspect) ' "$E2E_TMP/watcher.log" || true; }

E2E_NO_TRAY=1 e2e_start_x
e2e_install "$(printf '%s\r\n' "[Signal]" "Interval=0" \
  "[Alarm]" "UseSoundCard=1" "SCmode=2" "UsePCSpeaker=0" \
  "[Alarms]" "Count=1" "0Caption=Wake" "0Time=07:30" "0DOF=1111111" "0Enabled=1" \
  "[Position]" "Left=200" "Top=150" "Visible=1")"
minute=$(date -u -d "2026-12-14 07:30:00" +%s)
timefile="$E2E_TMP/faketime.rc"
set_fake_time() {
  local now=${EPOCHREALTIME%[.,]*}
  local offset=$((minute - $1 - now))
  [ "$offset" -lt 0 ] || offset="+$offset"
  echo "$offset" >"$timefile"
  ALARM_REAL=$((now + $1))
}
set_fake_time 3600
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$E2E_TMP/audio.raw"
: >"$SDL_DISKAUDIOFILE"
e2e_start_app_clock_file "$timefile"
e2e_audio_clock
e2e_wait_window
/usr/bin/python3 "$here/../tests/e2e/fake_sni_watcher.py" --log "$E2E_TMP/watcher.log" \
  >"$E2E_TMP/watcher.out" 2>&1 &
watcher=$!
E2E_PIDS+=($watcher)
trap 'rc=$?; kill -CONT $watcher 2>/dev/null; e2e_cleanup "$rc"' EXIT
wait_for grep -q ' RegisterStatusNotifierItem ' "$E2E_TMP/watcher.log" || fail "no icon"
sleep 2

shown=$(idle_cpu)
xdotool mousemove $((200 + 74)) $((150 + 10)) click 1
wait_for e2e_find_window Dawnrook || fail "no menu"
xdotool key Down Down Down Return
sleep 2
[ -z "$(e2e_window)" ] || fail "the clock did not hide"
before=$(asked)
hidden=$(idle_cpu)
questions=$(($(asked) - before))
kill -STOP "$watcher"
hung=$(idle_cpu)
[ -z "$(e2e_window)" ] || fail "the clock came back"

set_fake_time 2
heard() { [ -n "$(e2e_first_sound)" ]; }
E2E_WAIT=40 wait_for heard || fail "the alarm did not ring"
onset=$(e2e_time_of_byte "$(e2e_first_sound)")
kill -CONT "$watcher"

printf '%-44s %10s\n' "clock shown, CPU over ${secs}s" "$shown ms"
printf '%-44s %10s\n' "clock hidden (watcher as tray), CPU over ${secs}s" "$hidden ms"
printf '%-44s %10s\n' "hidden, watcher stopped, CPU over ${secs}s" "$hung ms"
printf '%-44s %10s\n' "questions to the watcher while hidden" "$questions"
printf '%-44s %10s\n' "alarm onset with the watcher stopped" \
  "$(awk -v a="$ALARM_REAL" -v b="$onset" 'BEGIN { printf "%.3f s", b - a }')"
