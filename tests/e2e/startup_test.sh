#!/usr/bin/env bash
# The real program on Xvfb with a tray host, at a chosen time: the window appears at its
# saved place, shaped by the face, with its tray icon, and the hands where they belong.
source "$(dirname "$0")/lib.sh" "$1"

e2e_start_x
e2e_install $'[Position]\r\nLeft=200\r\nTop=150\r\nVisible=1\r\n'
e2e_start_app "2026-12-14 03:00:20"
e2e_wait_window

geometry=$(xwininfo -id "$E2E_WIN" | awk '/-geometry/ {print $2}')
[ "$geometry" = "148x82+200+150" ] || fail "window geometry $geometry"
e2e_wait_tray
# Nothing in the task bar: the window manager keeps the window out of it (and the pager).
wait_for eval 'e2e_wm_state "$E2E_WIN" | grep -q _NET_WM_STATE_SKIP_TASKBAR' ||
  fail "no skip-taskbar state: $(e2e_wm_state "$E2E_WIN")"
e2e_wm_state "$E2E_WIN" | grep -q _NET_WM_STATE_SKIP_PAGER || fail "no skip-pager state"

sleep 1  # let the first tick paint
shot="$E2E_TMP/shot.png"
e2e_screenshot "$shot"
hand="23,35,64"
# 03:00: the minute hand ends at (39,10), the hour hand at (54,38); none at a quarter past.
[ "$(pixel "$shot" $((200 + 39)) $((150 + 10)))" = "$hand" ] || fail "minute hand end"
[ "$(pixel "$shot" $((200 + 54)) $((150 + 38)))" = "$hand" ] || fail "hour hand end"
[ "$(pixel "$shot" $((200 + 39)) $((150 + 38)))" = "$hand" ] || fail "hands' centre"
[ "$(pixel "$shot" $((200 + 67)) $((150 + 38)))" != "$hand" ] || fail "a hand at a quarter past"
# Shaped: the white corners and the white right part of the window are see-through.
root=$(pixel "$shot" 5 700)
for xy in "200 150" "200 226" "284 226" "330 180"; do
  set -- $xy
  [ "$(pixel "$shot" "$1" "$2")" = "$root" ] || fail "pixel $1,$2 is not see-through"
done
[ "$(pixel "$shot" $((200 + 20)) $((150 + 60)))" != "$root" ] || fail "the face is missing"
# The labels are drawn: light text pixels on the dark face in the time label's place.
light=$(convert "$shot" -crop 33x13+$((200 + 24))+$((150 + 46)) +repage -fx "r>0.45?1:0" \
  -format "%[fx:int(mean*w*h)]" info:)
[ "$light" -gt 20 ] || fail "no digital time"

# The program is active, then another program takes the focus: the widget stays above it,
# as the window manager sees it.
xdotool windowactivate --sync "$E2E_WIN" || fail "the widget could not be activated"
xmessage -geometry +180+140 "another window" &
E2E_PIDS+=($!)
wait_for eval 'e2e_wm_state "$E2E_WIN" | grep -q _NET_WM_STATE_ABOVE' ||
  fail "not kept above: $(e2e_wm_state "$E2E_WIN")"
top=$(xprop -root _NET_CLIENT_LIST_STACKING | awk '{print $NF}')
[ "$((top))" = "$((E2E_WIN))" ] || fail "window $top is stacked above the widget"
echo "PASS"
