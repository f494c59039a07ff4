#!/usr/bin/env bash
# Without a display to connect to, the program ends at once with one line on stderr and
# exit code 1, not a crash.
source "$(dirname "$0")/lib.sh" "$1"
e2e_install

check() {
  local what=$1
  shift
  local rc=0
  env "$@" timeout 20 "$E2E_APP/dawnrook" >"$E2E_TMP/out" 2>"$E2E_TMP/err" || rc=$?
  [ $rc -eq 1 ] || fail "$what: exit code $rc"
  [ "$(wc -l <"$E2E_TMP/err")" -eq 1 ] || { cat "$E2E_TMP/err"; fail "$what: not one line on stderr"; }
  [ ! -s "$E2E_TMP/out" ] || fail "$what: output on stdout"
  echo "$what: $(cat "$E2E_TMP/err")"
}
check "no DISPLAY" -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM
check "a display nobody serves" -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:4094
check "xcb asked for, no DISPLAY" -u DISPLAY QT_QPA_PLATFORM=xcb
# Nothing was written.
[ ! -e "$E2E_APP/config.cfg" ] || fail "config.cfg written"
echo PASS
