#!/usr/bin/env bash
# The widget's menu opens from the tab on the face and from the tray icon, with its top-left
# corner at the pointer; Escape closes it again.
source "$(dirname "$0")/lib.sh" "$1"

e2e_start_with_tray $'[Position]\r\nLeft=200\r\nTop=150\r\nVisible=1\r\n'

# The menu is the program's one top-level window named Dawnrook (the tray icon, of the same
# name, lies inside the panel).
menu_window() { e2e_find_window Dawnrook; }
menu_closed() { ! menu_window >/dev/null; }

# From the tab at the face's top-right corner.
xdotool mousemove $((200 + 74)) $((150 + 10)) click 1
wait_for menu_window || fail "no menu from the tab"
read -r x y w h < <(e2e_geometry "$(menu_window)")
echo "menu from the tab at $x,$y ${w}x$h"
[ "$x,$y" = "274,160" ] || fail "the menu is not at the pointer"
[ "$h" -gt 60 ] || fail "the menu is too small for its items"
xdotool key Escape
wait_for menu_closed || fail "Escape left the menu open"

# A release of the right button on the tab opens it too.
xdotool mousemove $((200 + 70)) $((150 + 14)) click 3
wait_for menu_window || fail "no menu from the right button on the tab"
xdotool key Escape
wait_for menu_closed || fail "Escape left the menu open"

# From the tray icon; the menu is kept on the screen, its top at the pointer.
read -r tx ty < <(e2e_tray_icon_point)
[ -n "$tx" ] || fail "tray icon not found"
xdotool mousemove "$tx" "$ty" click 1
wait_for menu_window || fail "no menu from the tray icon"
read -r x y w h < <(e2e_geometry "$(menu_window)")
echo "menu from the tray icon at $x,$y ${w}x$h (pointer $tx,$ty)"
[ "$y" = "$ty" ] || fail "the menu's top is not at the pointer"
[ $((x + w)) -le 1024 ] || fail "the menu runs off the screen"
xdotool key Escape
wait_for menu_closed || fail "Escape left the menu open"

# A press and release on the face opens nothing.
xdotool mousemove $((200 + 30)) $((150 + 40)) click 1
sleep 0.5
menu_closed || fail "a click on the face opened the menu"
echo "PASS"
