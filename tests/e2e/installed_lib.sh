# The installed program: `cmake --install` into a temporary prefix, a temporary HOME, and
# the program run from the prefix. Sourced by installed_*_test.sh after lib.sh.
set -euo pipefail

E2E_BUILD=${E2E_BUILD_DIR:?the build folder}
E2E_PREFIX="$E2E_TMP/prefix"
export HOME="$E2E_TMP/home"
unset XDG_CONFIG_HOME
mkdir -p "$HOME"
E2E_CFG="$HOME/.config/dawnrook/config.cfg"

installed_install() {
  cmake --install "$E2E_BUILD" --prefix "$E2E_PREFIX" >"$E2E_TMP/install.log" 2>&1 ||
    fail "cmake --install: $(cat "$E2E_TMP/install.log")"
  local f
  for f in bin/dawnrook share/dawnrook/ring_2.wav share/dawnrook/signal_0.wav \
    share/applications/org.dawnrook.Dawnrook.desktop \
    share/metainfo/org.dawnrook.Dawnrook.metainfo.xml share/man/man1/dawnrook.1.gz \
    share/icons/hicolor/16x16/apps/org.dawnrook.Dawnrook.png \
    share/icons/hicolor/256x256/apps/org.dawnrook.Dawnrook.png; do
    [ -f "$E2E_PREFIX/$f" ] || fail "not installed: $f"
  done
  [ -z "$(ls "$E2E_PREFIX/bin"/*.wav 2>/dev/null)" ] || fail "sounds beside the installed program"
  prefix_listing >"$E2E_TMP/prefix.before"
}

# Every file of the prefix with its checksum: nothing may be written there.
prefix_listing() { (cd "$E2E_PREFIX" && find . -print0 | sort -z | xargs -0 md5sum 2>/dev/null || true) | sort; }
prefix_unchanged() {
  prefix_listing >"$E2E_TMP/prefix.after"
  diff "$E2E_TMP/prefix.before" "$E2E_TMP/prefix.after" >/dev/null ||
    fail "the prefix changed: $(diff "$E2E_TMP/prefix.before" "$E2E_TMP/prefix.after")"
}

# Starts the installed program (at a fake local time when given).
installed_start() {
  E2E_APP="$E2E_PREFIX/bin"
  e2e_start_app "${1:-}"
}

# Runs the installed program as a later start; prints its exit code, its output in
# $E2E_TMP/second.out.
installed_run() {
  local rc=0
  timeout 20 "$E2E_PREFIX/bin/dawnrook" "$@" >"$E2E_TMP/second.out" 2>&1 || rc=$?
  echo "$rc"
}

widgets() { e2e_find_windows AClock | wc -l; }

heard() { [ -n "$(e2e_first_sound)" ]; }

# The capture's peak from $1 seconds after now on, once $2 more seconds have passed.
peak_after() {
  local from
  from=$(awk -v t="$(e2e_now)" -v d="$1" 'BEGIN { printf "%.6f", t + d }')
  sleep "$2"
  e2e_audio_peak "$(e2e_byte_at_time "$from")" "$(stat -c %s "$SDL_DISKAUDIOFILE")"
}

# One alarm at 07:30 on Mondays, the sound card only.
ALARM_CONFIG=$(printf '%s\n' "[Signal]" "Interval=0" \
  "[Alarm]" "UseSoundCard=1" "SCmode=2" "UsePCSpeaker=0" \
  "[Alarms]" "Count=1" "0Caption=Wake" "0Time=07:30" "0DOF=0111110" "0Enabled=1" \
  "[Position]" "Left=200" "Top=150" "Visible=1")

# Starts the installed program 3 s before the alarm of ALARM_CONFIG and waits for the ring.
installed_ring() {
  mkdir -p "$(dirname "$E2E_CFG")"
  printf '%s\n' "$ALARM_CONFIG" >"$E2E_CFG"
  installed_start "2026-12-14 07:29:57"
  e2e_audio_clock
  e2e_wait_window
  E2E_WAIT=15 wait_for heard || fail "the alarm did not ring with the installed sounds"
}

# The phases both variants share: first start, drag, a second start, --quit.
installed_common() {
  installed_install
  e2e_start_x

  # A fresh user: no settings folder until the first write.
  installed_start
  e2e_wait_window
  [ ! -e "$HOME/.config/dawnrook" ] || fail "the settings folder was made before any write"
  local x0 y0
  read -r x0 y0 _ < <(e2e_geometry "$E2E_WIN")
  xdotool mousemove $((x0 + 30)) $((y0 + 40)) mousedown 1
  xdotool mousemove $((x0 + 40)) $((y0 + 45))
  xdotool mousemove $((x0 + 70)) $((y0 + 65))
  xdotool mouseup 1
  local left=$((x0 + 40)) top=$((y0 + 25))
  written() { [ -f "$E2E_CFG" ] && grep -q "^Left=$left" "$E2E_CFG" && grep -q "^Top=$top" "$E2E_CFG"; }
  wait_for written || fail "the drag did not write $E2E_CFG: $(cat "$E2E_CFG" 2>/dev/null)"
  [ "$(stat -c %a "$HOME/.config/dawnrook")" = 700 ] || fail "settings folder not private"
  prefix_unchanged

  # A second start hands over and ends; the widget stays one.
  local t0 t1 rc
  t0=$(e2e_now)
  rc=$(installed_run)
  t1=$(e2e_now)
  [ "$rc" = 0 ] || fail "a second start ended with $rc: $(cat "$E2E_TMP/second.out")"
  echo "second start took $(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.3f", b - a }') s"
  sleep 0.5
  [ "$(widgets)" = 1 ] || fail "$(widgets) widgets after a second start"
  kill -0 "$E2E_APP_PID" || fail "the first instance went away"

  rc=$(installed_run --show)
  [ "$rc" = 0 ] || fail "--show ended with $rc"
  [ "$(widgets)" = 1 ] || fail "$(widgets) widgets after --show"

  # --quit ends it cleanly.
  rc=$(installed_run --quit)
  [ "$rc" = 0 ] || fail "--quit ended with $rc: $(cat "$E2E_TMP/second.out")"
  wait "$E2E_APP_PID" || fail "the instance ended with $?"
  E2E_APP_PID=
  rc=$(installed_run --quit)
  [ "$rc" != 0 ] || fail "--quit with nothing running ended with 0"
  grep -q "not running" "$E2E_TMP/second.out" || fail "--quit alone said: $(cat "$E2E_TMP/second.out")"
  rc=$(installed_run --silence)
  [ "$rc" != 0 ] || fail "--silence with nothing running ended with 0"

  # An alarm rings with the installed sounds; --silence stops it.
  installed_ring
  rc=$(installed_run --silence)
  [ "$rc" = 0 ] || fail "--silence ended with $rc: $(cat "$E2E_TMP/second.out")"
  quiet=$(peak_after 0.3 1)
  awk -v p="$quiet" 'BEGIN { exit !(p < 0.001) }' || fail "still ringing after --silence ($quiet)"
  rc=$(installed_run --silence)
  [ "$rc" = 0 ] || fail "--silence with nothing ringing ended with $rc"
  grep -q "nothing was ringing" "$E2E_TMP/second.out" || fail "--silence said: $(cat "$E2E_TMP/second.out")"
}

installed_finish() {
  prefix_unchanged
  [ -z "$(ls -A "$E2E_PREFIX/bin" | grep -v '^dawnrook$')" ] || fail "files beside the program"
}
