#!/usr/bin/env bash
# The program as a screen reader meets it, on a real AT-SPI bus: a11y_walk.py walks every page
# of the dialog (English, then German) and the clock. The session bus is a private one with no
# service folders; the accessibility bus and its registry are started here, by name.
E2E_SESSION_BUS=1 source "$(dirname "$0")/lib.sh" "$1"
/usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null || {
  echo "SKIP: no AT-SPI client library (gir1.2-atspi-2.0)"
  exit 77
}
launcher=/usr/libexec/at-spi-bus-launcher
registry=/usr/libexec/at-spi2-registryd
[ -x "$launcher" ] && [ -x "$registry" ] || { echo "SKIP: at-spi2-core missing"; exit 77; }

printf '<busconfig><type>session</type><listen>unix:tmpdir=%s</listen>%s</busconfig>\n' \
  "$E2E_TMP" '<policy context="default"><allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/><allow own="*"/></policy>' \
  >"$E2E_TMP/bus.conf"
dbus-daemon --config-file="$E2E_TMP/bus.conf" --fork --print-address=3 --print-pid=4 \
  3>"$E2E_TMP/bus.addr" 4>"$E2E_TMP/bus.pid"
E2E_PIDS+=("$(cat "$E2E_TMP/bus.pid")")
export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$E2E_TMP/bus.addr")
e2e_start_x
"$launcher" --launch-immediately >"$E2E_TMP/atspi-bus.log" 2>&1 &
launcher_pid=$!
E2E_PIDS+=($launcher_pid)
a11y_address() { gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
  --method org.a11y.Bus.GetAddress | sed -n "s/^('\(.*\)',)$/\1/p"; }
wait_for a11y_address || fail "the accessibility bus did not start"
# The bus the launcher started is ended too, before the launcher.
for pid in $(pgrep -P "$launcher_pid"); do E2E_PIDS+=("$pid"); done
AT_SPI_BUS_ADDRESS=$(a11y_address) "$registry" >"$E2E_TMP/registry.log" 2>&1 &
E2E_PIDS+=($!)
sleep 0.5
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 XDG_CONFIG_HOME="$E2E_TMP/config"

alarms=$'[Alarms]\r\nCount=2\r\n0Caption=Wake\r\n0Time=07:30\r\n0DOF=0111110\r\n0Enabled=1\r\n1Caption=Gym\r\n1Time=18:00\r\n1DOF=0000001\r\n1Enabled=0\r\n'
walk() {  # language, dialog title, the clock's name begins with
  e2e_install $'[Position]\r\nLeft=200\r\nTop=150\r\nVisible=1\r\n'"$alarms"
  LANGUAGE=$1 LANG=$1.UTF-8 e2e_start_app "2026-12-14 10:08:30"
  e2e_wait_window
  LANGUAGE=$1 LANG=$1.UTF-8 "$E2E_APP/dawnrook" --configure
  /usr/bin/python3 "$(dirname "$0")/a11y_walk.py" "$2" "$3" || fail "($1) see above"
  e2e_stop_app
}
walk en_US "Dawnrook configuration" "Dawnrook clock, 10:"
walk de_DE "Dawnrook-Einstellungen" "Dawnrook-Uhr, 10:"
echo "PASS"
