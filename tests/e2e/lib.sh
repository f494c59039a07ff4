# Shared steps of the end-to-end tests: a private Xvfb with a window manager (openbox) and a
# tray host, the real program installed in a temporary folder, its audio captured by SDL's
# disk driver.
# Usage: source lib.sh <folder of the built program>
set -euo pipefail

E2E_OUT=${1:?folder of the built program}
E2E_TMP=$(mktemp -d /tmp/dawnrook-e2e.XXXXXX)
E2E_PIDS=()
E2E_APP_PID=
source "$(dirname "${BASH_SOURCE[0]}")/../support/private_bus.sh"
export TZ=UTC
# One instance per user: each test gets its own runtime folder, so tests running side by side
# do not find each other's program. No session bus unless a test starts one
# (dbus-run-session sets the address before this runs).
mkdir -m 0700 "$E2E_TMP/run"
export XDG_RUNTIME_DIR="$E2E_TMP/run"
if [ "${E2E_SESSION_BUS:-0}" != 1 ]; then
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$E2E_TMP/run/no-bus"
fi

# Ends processes: SIGTERM (and SIGCONT, so that a stopped one takes it), then SIGKILL for
# what still runs after 5 s; reaps them.
e2e_end_processes() {
  [ $# -gt 0 ] || return 0
  local p deadline=$((SECONDS + 5)) alive
  kill -TERM "$@" 2>/dev/null
  kill -CONT "$@" 2>/dev/null
  while :; do
    alive=()
    for p in "$@"; do kill -0 "$p" 2>/dev/null && alive+=("$p"); done
    [ ${#alive[@]} -gt 0 ] || break
    if [ $SECONDS -ge $deadline ]; then
      kill -KILL "${alive[@]}" 2>/dev/null
      break
    fi
    sleep 0.05
  done
  wait "$@" 2>/dev/null
  return 0
}

# Ends the program and everything else the test started so far, and the display's lock: for
# a test that starts over with a new display.
e2e_stop_all() {
  local pids=() i
  [ -n "$E2E_APP_PID" ] && pids+=("$E2E_APP_PID")
  for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do pids+=("${E2E_PIDS[$i]}"); done
  e2e_end_processes "${pids[@]}"
  E2E_APP_PID=
  E2E_PIDS=()
  if [ -n "${E2E_X_LOCK:-}" ]; then
    exec {E2E_X_LOCK}>&-
    E2E_X_LOCK=
  fi
}

# The EXIT trap: ends everything the test started, whatever the status, and keeps the status
# (given as $1 by a trap of a test's own that does more first).
e2e_cleanup() {
  local rc=${1:-$?} pids=() i
  set +e
  [ -n "${E2E_WATCHDOG:-}" ] && kill "$E2E_WATCHDOG" 2>/dev/null
  [ -n "$E2E_APP_PID" ] && pids+=("$E2E_APP_PID")
  for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do pids+=("${E2E_PIDS[$i]}"); done
  e2e_end_processes "${pids[@]}"
  [ -n "${E2E_WATCHDOG:-}" ] && wait "$E2E_WATCHDOG" 2>/dev/null
  if [ "$rc" -ne 0 ] && [ "$rc" -ne 77 ]; then
    echo "--- program output ---"
    cat "$E2E_TMP/app.log" 2>/dev/null
    echo "--- kept: $E2E_TMP"
  else
    rm -rf "$E2E_TMP"
  fi
  exit "$rc"
}
trap e2e_cleanup EXIT
# A signal (ctest's, or the deadline's below) ends the test through the same cleanup.
trap 'exit 143' TERM
trap 'exit 130' INT
# The processes below $1 (children, their children, ...), leaving out $2 and what is below it.
e2e_descendants() {
  ps -e -o pid=,ppid= | awk -v root="$1" -v spare="$2" '
    { parent[$1] = $2 }
    END {
      for (p in parent) {
        q = p
        while (q in parent && q != root && q != spare && q > 1) q = parent[q]
        if (q == root && p != root) print p
      }
    }'
}

# Each test ends within its own deadline (E2E_DEADLINE seconds, default 240: within ctest's
# 300; 0 for none, as the benchmarks have), stopped as if by a signal, even where a step
# hangs: bash runs its trap only once the step in front ends, so the test's own processes
# are ended too.
E2E_WATCHDOG=
if [ "${E2E_DEADLINE:-240}" != 0 ]; then
  (
    trap 'kill "$nap" 2>/dev/null; exit 0' TERM
    sleep "${E2E_DEADLINE:-240}" &
    nap=$!
    wait "$nap"
    echo "FAIL: the test took longer than ${E2E_DEADLINE:-240} s" >&2
    kill -TERM $$
    mapfile -t stuck < <(e2e_descendants $$ "$BASHPID")
    if [ ${#stuck[@]} -gt 0 ]; then
      kill -TERM "${stuck[@]}" 2>/dev/null
      kill -CONT "${stuck[@]}" 2>/dev/null
    fi
    exit 0
  ) &
  E2E_WATCHDOG=$!
fi

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Waits until "$@" succeeds, for at most $E2E_WAIT seconds (default 10).
wait_for() {
  local deadline=$((SECONDS + ${E2E_WAIT:-10}))
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -ge $deadline ] && return 1
    sleep 0.1
  done
}

# A session bus of the test's own that starts no service (tests/support/session-bus.conf has no
# service folders), on an abstract socket that lets every user in; its address exported.
e2e_start_private_bus() {
  PRIVATE_BUS_CONF="${PRIVATE_BUS_CONF%/*}/session-bus-any-user.conf" private_bus_start \
    "$E2E_TMP/bus.address" --address="unix:abstract=dawnrook-e2e-$$-$RANDOM" \
    >"$E2E_TMP/bus.log" 2>&1
  E2E_PIDS+=("$PRIVATE_BUS_PID")
  wait_for test -s "$E2E_TMP/bus.address" || fail "the bus did not start: $(cat "$E2E_TMP/bus.log")"
  DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$E2E_TMP/bus.address")
  export DBUS_SESSION_BUS_ADDRESS
}

# A display of our own.
e2e_start_x() {
  # Xvfb -displayfd takes no lock, so servers started side by side could name one display.
  # Each test takes a display number under a lock of its own, held while the test runs.
  local n pid
  for n in $(seq 200 299); do
    exec {E2E_X_LOCK}>"/tmp/.dawnrook-e2e-x$n.lock"
    if flock -n "$E2E_X_LOCK" && [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
      Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -noreset >"$E2E_TMP/xvfb.log" 2>&1 &
      pid=$!
      E2E_PIDS+=($pid)
      export DISPLAY=":$n"
      if wait_for xdpyinfo && kill -0 "$pid" 2>/dev/null; then break; fi
      kill "$pid" 2>/dev/null || true
    fi
    exec {E2E_X_LOCK}>&-
    [ "$n" -lt 299 ] || fail "no free display"
  done
  # A real window manager, so that the window's state hints meet one.
  if [ "${E2E_NO_WM:-0}" != 1 ]; then
    # E2E_OPENBOX_RC: a configuration of the test's own (its key bindings).
    openbox --sm-disable ${E2E_OPENBOX_RC:+--config-file "$E2E_OPENBOX_RC"} \
      >"$E2E_TMP/openbox.log" 2>&1 &
    E2E_PIDS+=($!)
    wait_for e2e_wm_running || fail "openbox did not start"
    e2e_wm_ready || fail "openbox manages no window"
  fi
  if [ "${E2E_NO_TRAY:-0}" != 1 ]; then
    # E2E_TRAY_HEIGHT: a taller panel, as one at a desktop scale of 150 % or 200 %.
    trayer --edge top --align right --widthtype pixel --width 120 --height "${E2E_TRAY_HEIGHT:-24}" \
      >"$E2E_TMP/trayer.log" 2>&1 &
    E2E_PIDS+=($!)
    wait_for xdotool search --name '^panel$' || fail "trayer did not start"
  fi
}

# A window manager has announced itself on the root window.
e2e_wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }

# openbox announces itself before it has finished starting, and a window mapped in between
# may never be managed: a probe window must be managed first (tried again if it was lost).
e2e_wm_ready() {
  local try probe
  for try in 1 2 3 4 5; do
    xmessage -name dawnrook-e2e-probe probe >/dev/null 2>&1 &
    probe=$!
    if E2E_WAIT=3 wait_for e2e_probe_managed; then
      kill "$probe" 2>/dev/null || true
      wait "$probe" 2>/dev/null || true
      return 0
    fi
    kill "$probe" 2>/dev/null || true
    wait "$probe" 2>/dev/null || true
  done
  return 1
}
e2e_probe_managed() { xprop -name dawnrook-e2e-probe WM_STATE | grep -q 'window state: Normal'; }

# The _NET_WM_STATE atoms of a window, as the window manager keeps them.
e2e_wm_state() { xprop -id "$1" _NET_WM_STATE; }

# Whether the window manager stacks client window $1 below client window $2
# (_NET_CLIENT_LIST_STACKING lists the clients bottom first).
e2e_stacked_below() {
  xprop -root _NET_CLIENT_LIST_STACKING | tr -d ',' | awk -v a="$(($1))" -v b="$(($2))" '
    { for (i = 5; i <= NF; i++) { id = sprintf("%d", $i); if (id == a) pa = i; if (id == b) pb = i } }
    END { exit !(pa && pb && pa < pb) }'
}

# What to preload for a faked clock: libfaketime, and before it faketime_wake (built in
# tests/faketime), which turns a jump of libfaketime's clock into the wake the kernel gives a
# program when the clock is set, so that a program sleeping until its next moment still
# sees the jump at once.
e2e_faketime_lib() {
  local lib wake=${E2E_FAKETIME_WAKE:-$E2E_OUT/../tests/faketime/faketime_wake.so}
  lib=$(ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -n1)
  [ -n "$lib" ] || fail "libfaketime is not installed"
  [ -f "$wake" ] || fail "faketime_wake is not built ($wake)"
  echo "$wake $lib"
}

# The program and its sound files in a folder of their own, with config.cfg if given.
e2e_install() {
  E2E_APP="$E2E_TMP/app"
  mkdir -p "$E2E_APP"
  cp "$E2E_OUT/dawnrook" "$E2E_OUT"/ring_*.wav "$E2E_OUT"/signal_*.wav "$E2E_APP/"
  [ -d "$E2E_OUT/translations" ] && cp -r "$E2E_OUT/translations" "$E2E_APP/"
  # A fresh install: no state kept from an earlier run of the test (rung alarms, snoozes).
  rm -f "$E2E_APP/config.cfg.state"
  if [ $# -gt 0 ]; then printf '%s' "$1" >"$E2E_APP/config.cfg"; fi
}

# Starts the program, at a fake local time when given ("2026-12-14 07:29:55"); through the
# command in E2E_APP_PREFIX when set (setpriv, to start it without a capability).
e2e_start_app() {
  export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$E2E_TMP/audio.raw"
  : >"$SDL_DISKAUDIOFILE"
  if [ -n "${1:-}" ]; then
    # libfaketime preloaded straight into the program (not through the faketime wrapper,
    # which would stand between the test and the program's signals and exit code). Only the
    # wall clock is faked: waits on the monotonic clock stay real. The fake clock is the real
    # one moved by whole seconds, so that it keeps the real fraction of a second: at the
    # whole second E2E_LAUNCH_SECOND of the real clock it reads exactly $1. ("@$1" would
    # start it at $1.000 whenever the process starts, dropping the fraction.)
    local lib
    lib=$(e2e_faketime_lib)
    E2E_LAUNCH_SECOND=${EPOCHREALTIME%[.,]*}
    LD_PRELOAD="$lib" FAKETIME="$(printf '%+d' $(($(date -d "$1" +%s) - E2E_LAUNCH_SECOND)))" \
      FAKETIME_DONT_FAKE_MONOTONIC=1 ${E2E_APP_PREFIX:-} "$E2E_APP/dawnrook" >"$E2E_TMP/app.log" 2>&1 &
  else
    ${E2E_APP_PREFIX:-} "$E2E_APP/dawnrook" >"$E2E_TMP/app.log" 2>&1 &
  fi
  E2E_APP_PID=$!
}

# Starts the program with its wall clock read from the file $1 at every look (libfaketime's
# FAKETIME_TIMESTAMP_FILE, which the test rewrites to move the clock on); waits stay on the
# real clock. Its output is added to app.log, so that the log keeps every start.
e2e_start_app_clock_file() {
  local lib
  lib=$(e2e_faketime_lib)
  LD_PRELOAD="$lib" FAKETIME_TIMESTAMP_FILE="$1" FAKETIME_NO_CACHE=1 \
    FAKETIME_DONT_FAKE_MONOTONIC=1 ${E2E_APP_PREFIX:-} "$E2E_APP/dawnrook" >>"$E2E_TMP/app.log" 2>&1 &
  E2E_APP_PID=$!
}

# Ends the program started by e2e_start_app.
e2e_stop_app() {
  [ -n "$E2E_APP_PID" ] || return 0
  kill "$E2E_APP_PID" 2>/dev/null || true
  wait "$E2E_APP_PID" 2>/dev/null || true
  E2E_APP_PID=
}

e2e_window() { xdotool search --onlyvisible --name '^AClock$' | head -n1; }

# Starts dunst as the notification server (its [global] settings: $1, lines of its own,
# beside a browser that does nothing), waits until it owns its name, and records the
# notification calls on the bus that match $2 (a dbus-monitor rule; default: all of them)
# in $E2E_TMP/bus.log.
e2e_start_dunst() {
  command -v dunst >/dev/null || fail "dunst is not installed"
  printf '[global]\n%s\n    browser = /bin/true\n' "${1:-}" >"$E2E_TMP/dunstrc"
  dunst -config "$E2E_TMP/dunstrc" >"$E2E_TMP/dunst.log" 2>&1 &
  E2E_PIDS+=($!)
  # Asking dunst itself before it owns the name would have the bus start another one.
  notifications_up() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
      org.freedesktop.DBus.NameHasOwner string:org.freedesktop.Notifications | grep -q 'boolean true'
  }
  wait_for notifications_up || fail "dunst did not start"
  dbus-monitor "${2:-interface='org.freedesktop.Notifications'}" >"$E2E_TMP/bus.log" 2>&1 &
  E2E_PIDS+=($!)
}

# dunst opens its context menu through "dmenu": this one keeps the menu it is shown in
# $E2E_TMP/menu.txt and picks its first line that matches the pattern $1.
e2e_start_dunst_choosing() {
  printf '%s\n' "$1" >"$E2E_TMP/menu.pattern"
  cat >"$E2E_TMP/dmenu.sh" <<MENU
#!/bin/sh
cat >"$E2E_TMP/menu.txt"
grep -m1 -f "$E2E_TMP/menu.pattern" "$E2E_TMP/menu.txt"
MENU
  chmod +x "$E2E_TMP/dmenu.sh"
  e2e_start_dunst "$(printf '    dmenu = %s\n' "$E2E_TMP/dmenu.sh")"
}

e2e_wait_window() {
  # A loaded machine (and a window manager that maps it) may take a while to show it.
  E2E_WAIT=${E2E_WAIT:-20} wait_for e2e_window || fail "the clock window did not appear"
  E2E_WIN=$(e2e_window)
}

# The program's tray icon sits inside trayer's panel.
e2e_tray_embedded() {
  xwininfo -root -tree | awk '
    /"panel": \("panel" "trayer"\)/ { inpanel = 1; depth = match($0, /[^ ]/); next }
    inpanel && match($0, /[^ ]/) <= depth { inpanel = 0 }
    inpanel && /\("dawnrook" "Dawnrook"\)/ { found = 1 }
    END { exit !found }'
}

# A tray host may take its time to embed the icon.
e2e_wait_tray() { E2E_WAIT=15 wait_for e2e_tray_embedded || fail "tray icon not embedded"; }

e2e_screenshot() { import -window root "$1"; }

# "r,g,b" of one pixel of a picture.
pixel() {
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

# --- Timing sounds in the capture ---
# SDL's disk driver writes each mixed buffer to the file as the device would play it, one
# buffer (1024 frames) per buffer period, so the wall-clock time at which the file first
# held a byte is when that sound would have been heard. e2e_audio_clock logs
# "<seconds since the epoch> <bytes in the file>" every few milliseconds into
# $E2E_TMP/audio.times until the test ends. The mapping holds while the device is opened
# once (every open starts the file anew).
e2e_audio_clock() {
  (
    while :; do
      size=$(stat -c %s "$SDL_DISKAUDIOFILE" 2>/dev/null) || size=0
      printf '%s %s\n' "${EPOCHREALTIME/,/.}" "$size"
      sleep 0.004
    done
  ) >"$E2E_TMP/audio.times" &
  E2E_PIDS+=($!)
}

# e2e_start_app "… 07:29:56" sets the fake clock to read 07:29:56 at the whole second
# E2E_LAUNCH_SECOND of the real clock (the second it starts in), so its minute begins at
# E2E_LAUNCH_SECOND + 4 s exactly. Starting just after a whole second leaves the program
# most of that second to start in: this waits until 0.1 s past one, and sets
# E2E_LAUNCH_SECOND to that whole second.
e2e_align_second() {
  local now=${EPOCHREALTIME/,/.}
  local frac=$((10#${now#*.}))
  sleep "$(awk -v f="$frac" 'BEGIN { printf "%.6f", ((1100000 - f) % 1000000) / 1e6 }')"
  now=${EPOCHREALTIME/,/.}
  E2E_LAUNCH_SECOND=${now%.*}
}

# Now, in seconds since the epoch with microseconds.
e2e_now() { printf '%s\n' "${EPOCHREALTIME/,/.}"; }

# Byte offset of the first sample louder than $1 (of 32767; default 300) in the capture,
# or nothing when it holds none.
# (awk stops reading at the first one; od's broken pipe is not a failure.)
e2e_first_sound() {
  (
    set +o pipefail
    od -An -v -td2 -w4 "$SDL_DISKAUDIOFILE" |
      awk -v t="${1:-300}" '$1 > t || $1 < -t || $2 > t || $2 < -t { print (NR - 1) * 4; exit }'
  )
}

# When the sample at byte $1 would be heard: the time the buffer that holds it was written
# (the first clock entry past it: late by a poll, a few milliseconds) plus the sample's place
# in that buffer (the driver writes a whole buffer of 1024 frames, 23 ms, at once). Waits a
# second at most for the clock to log it. Nothing when the file never got there.
e2e_time_of_sample() {
  local t k
  for ((k = 0; k < 50; k++)); do
    t=$(awk -v b="$1" '$2 > b { printf "%.6f", $1 + (b % 4096) / 4 / 44100; exit }' \
      "$E2E_TMP/audio.times")
    [ -n "$t" ] && break
    sleep 0.02
  done
  printf '%s\n' "$t"
}

# The first loud sample came within a tolerance of a moment armed for it: at most 50 ms
# before (a sound armed for a moment may start a few ms early) and 1 s after.
#   e2e_onset_near MOMENT WHAT
e2e_onset_near() {
  local byte onset after
  byte=$(e2e_first_sound)
  [ -n "$byte" ] || fail "no sound for $2"
  onset=$(e2e_time_of_sample "$byte")
  [ -n "$onset" ] || fail "no time for byte $byte of the capture"
  after=$(awk -v a="$1" -v b="$onset" 'BEGIN { printf "%.3f", b - a }')
  echo "$2 heard ${after}s after its moment (byte $byte of the capture)"
  awk -v t="$after" 'BEGIN { exit !(t >= -0.05 && t <= 1.0) }' || fail "$2 ${after}s after its moment"
}

# The size of the file at time $1 (seconds since the epoch).
e2e_byte_at_time() { awk -v t="$1" '$1 >= t { print $2; exit }' "$E2E_TMP/audio.times"; }

# Peak amplitude (0 to 1) of the capture between byte offsets $1 and $2.
e2e_audio_peak() {
  local from=$(($1 / 4 * 4)) to=$(($2 / 4 * 4))
  (
    set +o pipefail
    tail -c +$((from + 1)) "$SDL_DISKAUDIOFILE" | head -c $((to - from)) |
      sox -t raw -r 44100 -e signed -b 16 -c 2 -L - -n stat 2>&1 |
      awk '/^Maximum amplitude/ { print $3 }'
  )
}

# The program's mapped top-level windows named exactly $1 (xdotool's search misses some of
# them, so the window tree is read directly): children of the root, or of a window manager's
# frame there; not the tray icon deeper inside the panel.
e2e_find_windows() {
  local id
  for id in $(xwininfo -root -tree |
    awk -v n="\"$1\": (\"dawnrook\" \"Dawnrook\")" '
      index($0, n) && match($0, /[^ ]/) <= 9 {print $1}'); do
    xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && echo "$id"
  done
  return 0
}

# The first of them, or failure when there is none.
e2e_find_window() {
  local ids
  ids=$(e2e_find_windows "$1")
  [ -n "$ids" ] || return 1
  echo "${ids%%$'\n'*}"
}

# Waits for a window named exactly $1 and prints its id.
e2e_wait_for_window() {
  wait_for e2e_find_window "$1" || return 1
  e2e_find_window "$1"
}

# "x y" of the window manager's frame around a window (the window itself without one): the
# place a program asks for with its window's position.
e2e_frame_origin() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {ax = $NF} /Absolute upper-left Y/ {ay = $NF}
    /Relative upper-left X/ {rx = $NF} /Relative upper-left Y/ {ry = $NF}
    END {print ax - rx, ay - ry}'
}

# "x y w h" of a window on the screen.
e2e_geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
    /^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF} END {print x, y, w, h}'
}

# The screen point at the middle of the program's tray icon inside trayer's panel.
e2e_tray_icon_point() {
  # awk reads to the end: leaving early would kill xwininfo with SIGPIPE, a failure under
  # pipefail whenever the tree is longer than one write.
  xwininfo -root -tree | awk '
    /"panel": \("panel" "trayer"\)/ { inpanel = 1; depth = match($0, /[^ ]/); next }
    inpanel && match($0, /[^ ]/) <= depth { inpanel = 0 }
    inpanel && !found && /\("dawnrook" "Dawnrook"\)/ {
      split($(NF - 1), size, /[x+]/); split($NF, at, /\+/)
      print at[2] + int(size[1] / 2), at[3] + int(size[2] / 2); found = 1
    }'
}

# The value of Section.Key in the installed config.cfg (first match, names as written).
e2e_config_value() {
  tr -d '\r' <"$E2E_APP/config.cfg" | awk -v s="[$1]" -v k="$2" '
    /^\[/ { insec = ($0 == s); next }
    insec && index($0, k "=") == 1 { print substr($0, length(k) + 2); exit }'
}

# A display with a window manager and a tray, the program installed with the given
# config.cfg, started, its window shown and its tray icon painted.
e2e_start_with_tray() {
  e2e_start_x
  e2e_install "$1"
  e2e_start_app
  e2e_wait_window
  e2e_wait_tray
}

# The captured sound rang in the second before a moment and is silent from a later moment
# on: e2e_rang_then_silent MOMENT QUIET_FROM WHAT ("the click", "Stop").
e2e_rang_then_silent() {
  local before quiet
  before=$(e2e_audio_peak "$(e2e_byte_at_time "$(awk -v t="$1" 'BEGIN { printf "%.6f", t - 1 }')")" \
    "$(e2e_byte_at_time "$1")")
  quiet=$(e2e_audio_peak "$(e2e_byte_at_time "$2")" "$(stat -c %s "$SDL_DISKAUDIOFILE")")
  echo "peak in the second before $3 $before, from $2 on $quiet"
  awk -v p="$before" 'BEGIN { exit !(p > 0.1) }' || fail "not ringing before $3"
  awk -v p="$quiet" 'BEGIN { exit !(p < 0.001) }' || fail "still ringing after $3"
}
