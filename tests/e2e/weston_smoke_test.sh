#!/usr/bin/env bash
# Under a Wayland compositor (Weston, headless, with XWayland) the program starts through
# XWayland and shows the clock. A smoke test: Weston's own placement and stacking are not
# looked at. Skipped (77) where Weston or Xwayland is not installed.
source "$(dirname "$0")/lib.sh" "$1"
command -v weston >/dev/null && command -v Xwayland >/dev/null || {
  echo "SKIP: weston or Xwayland is not installed"
  exit 77
}

socket="wayland-dawnrook-$$"
weston --backend=headless-backend.so --xwayland --socket="$socket" --width=1024 --height=768 \
  --idle-time=0 >"$E2E_TMP/weston.log" 2>&1 &
E2E_PIDS+=($!)
# Weston names the X display it listens on for XWayland clients.
xdisplay() { sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$E2E_TMP/weston.log"; }
has_xdisplay() { [ -n "$(xdisplay)" ]; }
E2E_WAIT=20 wait_for has_xdisplay || {
  cat "$E2E_TMP/weston.log"
  fail "Weston did not start XWayland"
}
export WAYLAND_DISPLAY=$socket DISPLAY=$(xdisplay)
unset QT_QPA_PLATFORM
echo "Weston on $WAYLAND_DISPLAY, XWayland on $DISPLAY"

e2e_install $'[Position]\r\nLeft=200\r\nTop=150\r\nVisible=1\r\n'
e2e_start_app
# XWayland starts on the first X client; the window is mapped once Weston's window manager
# has taken it.
viewable() {
  local id
  id=$(xwininfo -root -tree | awk '/"AClock": \("dawnrook" "Dawnrook"\)/ { print $1; exit }')
  [ -n "$id" ] && xwininfo -id "$id" | grep -q 'Map State: IsViewable'
}
E2E_WAIT=30 wait_for viewable || fail "the clock window was not shown: $(cat "$E2E_TMP/app.log")"
sleep 2
kill -0 "$E2E_APP_PID" || fail "the program ended: $(cat "$E2E_TMP/app.log")"
echo "PASS"
