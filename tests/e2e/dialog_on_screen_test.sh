#!/usr/bin/env bash
# At twice the scale on a 1024x768 screen the dialog's own spot would put it partly off the
# screen: it opens inside the screen instead. At the normal scale it keeps its spot.
source "$(dirname "$0")/lib.sh" "$1"

# No window manager: it would pull a window onto the screen by itself, and the place seen
# is then the program's own.
E2E_NO_WM=1 e2e_start_x
for scale in 1 2; do
  e2e_install $'[Position]\r\nLeft=20\r\nTop=20\r\nVisible=1\r\n'
  QT_SCALE_FACTOR=$scale e2e_start_app
  e2e_wait_window
  "$E2E_APP/dawnrook" --configure
  dialog=$(e2e_wait_for_window "Dawnrook configuration") || fail "the dialog did not open"
  sleep 0.5
  read -r x y w h < <(e2e_geometry "$dialog")
  echo "scale $scale: dialog at $x,$y, $w x $h"
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le 1024 ] && [ $((y + h)) -le 768 ] ||
    fail "scale $scale: the dialog runs off the screen ($x,$y $w x $h)"
  if [ "$scale" = 1 ]; then
    [ "$x,$y" = "384,186" ] || fail "scale 1: the dialog left its spot ($x,$y)"
  fi
  "$E2E_APP/dawnrook" --quit
  wait "$E2E_APP_PID" 2>/dev/null || true
  E2E_APP_PID=
done
echo "PASS"
