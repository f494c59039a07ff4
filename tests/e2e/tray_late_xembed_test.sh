#!/usr/bin/env bash
# A clock stored as hidden, started before any tray (an X11 panel with an XEmbed tray that
# comes later): it shows until there is a tray icon to bring it back with, then the tray
# appears, the icon is embedded, and the stored hidden state takes effect.
source "$(dirname "$0")/lib.sh" "$1"

E2E_NO_TRAY=1 e2e_start_x
e2e_install $'[Position]\r\nLeft=200\r\nTop=150\r\nVisible=0\r\n'
e2e_start_app
e2e_wait_window
sleep 2
[ -n "$(e2e_window)" ] || fail "the clock hid with no tray to bring it back"

trayer --edge top --align right --widthtype pixel --width 120 --height 24 \
  >"$E2E_TMP/trayer.log" 2>&1 &
E2E_PIDS+=($!)
e2e_wait_tray
hidden() { [ -z "$(e2e_window)" ]; }
wait_for hidden || fail "the stored hidden state did not take effect once the icon was there"
[ "$(e2e_config_value Position Visible)" = 0 ] || fail "the stored state changed"
echo "PASS"
