#!/usr/bin/env bash
# What a flood of signals from another connection costs the program: the program hidden in a
# StatusNotifierWatcher's tray (tests/e2e/fake_sni_watcher.py) while a stranger sends
# StatusNotifierHostRegistered, then the watcher itself, then a stranger sends ActionInvoked
# and NotificationClosed straight to the program, 10,000 a second (FLOOD_RATE). For each:
# signals sent, the program's CPU over the time, and the questions the watcher got. Asserts
# nothing.
#   bench/signal_flood.sh [folder of the built program] [seconds per figure]
source "$(dirname "$0")/../tests/support/private_bus.sh"
private_bus_reexec E2E_SESSION_BUS "$0" "$@"
here=$(cd "$(dirname "$0")" && pwd)
export E2E_DEADLINE=0  # a measurement takes as long as it takes
source "$here/../tests/e2e/lib.sh" "${1:-$here/../build/out}"
secs=${2:-10}

cpu_ms() { cat /proc/"$1"/task/*/schedstat | awk '{ ns += $1 } END { printf "%d\n", ns / 1e6 }'; }
asked() { grep -c -E ' (Get|GetAll|Introspect) ' "$E2E_TMP/watcher.log" || true; }
# flood WHAT FLOOD-ARGUMENTS...: one row of the table.
flood() {
  local what=$1 c0 q0 sent
  shift
  c0=$(cpu_ms "$E2E_APP_PID")
  q0=$(asked)
  sent=$("$@")
  printf '%-52s %8s %7s %s\n' "$what" "$sent" "$(($(cpu_ms "$E2E_APP_PID") - c0)) ms" \
    "$(($(asked) - q0))"
}

E2E_NO_TRAY=1 e2e_start_x
e2e_start_dunst
e2e_install "$(printf '%s\r\n' "[Signal]" "Interval=0" "[Position]" "Left=200" "Top=150" "Visible=1")"
e2e_start_app
e2e_wait_window
/usr/bin/python3 "$here/../tests/e2e/fake_sni_watcher.py" --log "$E2E_TMP/watcher.log" \
  >"$E2E_TMP/watcher.out" 2>&1 &
E2E_PIDS+=($!)
wait_for grep -q ' RegisterStatusNotifierItem ' "$E2E_TMP/watcher.log" || fail "no icon"
sleep 2
program=$(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
  --method org.freedesktop.DBus.GetNameOwner org.dawnrook.Dawnrook | sed -E "s/^\('(.*)',\)$/\1/")
[ -n "$program" ] || fail "the program owns no name on the bus"

send=(/usr/bin/python3 "$here/signal_flood.py" --rate "${FLOOD_RATE:-10000}")
printf '%-52s %8s %7s %s\n' "over ${secs} s" "signals" "CPU" "questions to the watcher"
flood "StatusNotifierHostRegistered from a stranger" "${send[@]}" /StatusNotifierWatcher \
  org.kde.StatusNotifierWatcher StatusNotifierHostRegistered "$secs"
flood "ActionInvoked (a foreign id) straight to the program" "${send[@]}" \
  /org/freedesktop/Notifications org.freedesktop.Notifications ActionInvoked "$secs" \
  --to "$program" --args u:4242,s:stop
flood "NotificationClosed straight to the program" "${send[@]}" \
  /org/freedesktop/Notifications org.freedesktop.Notifications NotificationClosed "$secs" \
  --to "$program" --args u:4242,u:2
flood "nothing (idle, for comparison)" sh -c "sleep $secs; echo 0"
