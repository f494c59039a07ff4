#!/usr/bin/env bash
# The clock, kept above other programs' windows once the program has lost the focus, never
# covers a dialog of its own: while the configuration dialog or a message box shows, the clock
# leaves the topmost band and lies below it (a click where both are reaches the dialog), also
# when the focus goes to another program meanwhile; once the dialog closes it is topmost again.
# Under openbox, on Xvfb.
source "$(dirname "$0")/lib.sh" "$1"

e2e_start_x
# The clock where the dialog opens (its spot at 384,186).
e2e_install $'[Position]\r\nLeft=450\r\nTop=300\r\nVisible=1\r\n'
e2e_start_app
e2e_wait_window
clock=$E2E_WIN
above() { e2e_wm_state "$clock" | grep -q _NET_WM_STATE_ABOVE; }
# The program is active, then another program takes the focus: the clock goes into the
# topmost band.
xdotool windowactivate --sync "$clock" || fail "the clock could not be activated"
xmessage -geometry +0+0 other >/dev/null 2>&1 &
E2E_PIDS+=($!)
wait_for above || fail "the clock was not put above other windows once the focus left it"

# The dialog opens over the clock.
"$E2E_APP/dawnrook" --configure
dialog=$(e2e_wait_for_window "Dawnrook configuration") || fail "the dialog did not open"
wait_for eval '! above' || fail "the clock stays above while its dialog shows"
wait_for e2e_stacked_below "$clock" "$dialog" || fail "the clock lies over its dialog: $(xprop -root _NET_CLIENT_LIST_STACKING)"
# What a click at the clock's middle reaches: the dialog.
read -r cx cy _ _ < <(e2e_geometry "$clock")
xdotool mousemove $((cx + 40)) $((cy + 38))
sleep 0.3
under=$(xdotool getmouselocation --shell | awk -F= '/^WINDOW=/ {print $2}')
# The window under the pointer: the dialog, or openbox's frame around it.
frame=$(xwininfo -tree -id "$under")
[ "$((under))" = "$((dialog))" ] || [[ $frame == *"$(printf '0x%x' "$dialog") "* ]] ||
  fail "the pointer over the clock is over window $under, not the dialog $dialog"
import -window root "$E2E_TMP/dialog-over-clock.png"
if [ -n "${E2E_SHOTS:-}" ]; then mkdir -p "$E2E_SHOTS" && cp "$E2E_TMP/dialog-over-clock.png" "$E2E_SHOTS/"; fi

# The focus goes to another program while the dialog shows: the clock stays below it.
xmessage -geometry +0+400 another >/dev/null 2>&1 &
another=$!
E2E_PIDS+=($another)
wait_for eval '[ "$(xdotool getactivewindow)" != "$((dialog))" ]' || fail "the focus stayed"
sleep 0.5
! above || fail "the clock went above its open dialog when the focus left the program"
e2e_stacked_below "$clock" "$dialog" || fail "the clock came over its dialog when the focus left"
kill "$another"

# Closed (openbox's Alt+F4 on the focused dialog): topmost again.
read -r dx dy _ _ < <(e2e_geometry "$dialog")
xdotool mousemove $((dx + 100)) $((dy - 8)) click 1 # its title bar
wait_for eval '[ "$(xdotool getactivewindow)" = "$((dialog))" ]' || fail "the dialog took no focus"
xdotool key alt+F4
wait_for eval '[ -z "$(e2e_find_window "Dawnrook configuration")" ]' || fail "the dialog did not close"
wait_for above || fail "the clock is not topmost again after the dialog closed"

# A message box (Exit's question) is a dialog too.
read -r tx ty < <(e2e_tray_icon_point)
xdotool mousemove "$tx" "$ty" click 1
wait_for e2e_find_window Dawnrook || fail "no menu from the tray icon"
xdotool key Up Return # Exit, the last item
question=$(e2e_wait_for_window "Close") || fail "Exit asked nothing"
wait_for eval '! above' || fail "the clock stays above its message box"
wait_for e2e_stacked_below "$clock" "$question" || fail "the clock lies over its message box"
xdotool key --window "$question" n # No
wait_for above || fail "the clock is not topmost again after the message box"
kill -0 "$E2E_APP_PID" || fail "No ended the program"
echo "PASS"
