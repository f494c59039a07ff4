#!/usr/bin/env bash
# At a desktop scale of 150 % and 200 % (QT_SCALE_FACTOR) the face is drawn for that scale,
# not the 100 % picture enlarged: its edges in a screenshot are those of the face drawn at
# that scale (face_compare). Each scale's face and tray icon (in a panel as tall as that
# scale makes it) are kept in E2E_SHOTS when it is set, to be looked at.
source "$(dirname "$0")/lib.sh" "$1"
[ -x "${E2E_FACE_COMPARE:-}" ] || fail "E2E_FACE_COMPARE does not name the face_compare program"

shots=${E2E_SHOTS:-$E2E_TMP/shots}
mkdir -p "$shots"
config=$'[Position]\r\nLeft=200\r\nTop=150\r\nVisible=1\r\n'
for scale in 1 1.5 2; do
  height=$(awk -v s="$scale" 'BEGIN { printf "%d", 24 * s }')
  E2E_TRAY_HEIGHT=$height e2e_start_x
  e2e_install "$config"
  QT_SCALE_FACTOR=$scale e2e_start_app "2026-12-14 10:08:30"
  e2e_wait_window
  e2e_wait_tray
  # The panel (120 wide at the top right) holds only the program's icon: wait for it to be
  # painted, then for the face to settle.
  panel_shot() { import -window root -crop "120x${height}+904+0" +repage "$shots/tray-$scale.png"; }
  tray_painted() { panel_shot && [ "$(convert "$shots/tray-$scale.png" -format %k info:)" -gt 1 ]; }
  wait_for tray_painted || fail "the tray icon was not painted at scale $scale"
  sleep 1
  panel_shot
  read -r x y w h < <(e2e_geometry "$E2E_WIN")
  import -window root "$E2E_TMP/screen-$scale.png"
  convert "$E2E_TMP/screen-$scale.png" -crop "${w}x${h}+$x+$y" +repage "$shots/clock-$scale.png"
  echo "scale $scale: clock window ${w}x$h at $x,$y"
  [ "$w" = "$(awk -v s="$scale" 'BEGIN { printf "%d", 148 * s }')" ] ||
    fail "the window is not scaled: ${w}x$h at scale $scale"
  if [ "$scale" != 1 ]; then
    mkdir -p "$shots/$scale"
    "$E2E_FACE_COMPARE" "$E2E_TMP/screen-$scale.png" "$x" "$y" "$scale" "$shots/$scale" ||
      fail "the face at scale $scale is not the one drawn for it"
  fi
  e2e_stop_all
done
echo "PASS"
