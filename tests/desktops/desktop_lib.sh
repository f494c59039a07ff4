# Shared steps of the real-desktop tests, sourced first: the test runs in a PID and mount
# namespace of its own, so that whatever it starts (a compositor, its Xwayland, a shell and
# what they start in turn) ends with it however it ends, on a session bus of its own that
# starts no service by itself. Then lib.sh's steps (the program in a folder of its own, its
# audio captured, the cleanup trap) and what the desktops share: a home of their own, waiting
# for a bus name, screenshots.
# Usage: source desktop_lib.sh <folder of the built program> <package>...
#   the packages must be installed (scripts/deps.sh --tests); else the test is skipped (77).
here_desktops=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if [ -z "${DESKTOP_IN_NAMESPACE:-}" ]; then
  missing=()
  for p in "${@:2}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "SKIP: not installed: ${missing[*]} (scripts/deps.sh --tests installs them)"
    exit 77
  fi
  # PID 1 of the namespace is this script: when it ends, the kernel ends every process in
  # the namespace; --kill-child ends the script if the test runner kills unshare. The mount
  # namespace lets a desktop hide what it must not see of the machine (GNOME: logind's seats).
  DESKTOP_IN_NAMESPACE=1 exec unshare --pid --fork --kill-child --mount --propagation private \
    --mount-proc -- dbus-run-session --config-file="$here_desktops/../support/session-bus.conf" \
    -- bash "$0" "$@"
fi
E2E_SESSION_BUS=1
source "$here_desktops/../e2e/lib.sh" "$1"
source "$here_desktops/../e2e/hotkey_lib.sh"

# The desktop's own files, not the machine's user's.
export HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/home/.config"
export XDG_DATA_HOME="$E2E_TMP/home/.local/share" XDG_CACHE_HOME="$E2E_TMP/home/.cache"
export XDG_STATE_HOME="$E2E_TMP/home/.local/state"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_SESSION_TYPE XDG_CURRENT_DESKTOP

desktop_has_name() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
    org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null | grep -q 'boolean true'
}

# Waits for each bus name, for at most $E2E_WAIT seconds (default 60) each.
desktop_wait_names() {
  local name
  for name in "$@"; do
    E2E_WAIT=${E2E_WAIT:-60} wait_for desktop_has_name "$name" || fail "$name did not appear"
  done
}

# Starts a desktop component in the background, its output in $E2E_TMP/<name>.log.
desktop_start() {
  local name=$1
  shift
  "$@" >"$E2E_TMP/$name.log" 2>&1 &
  E2E_PIDS+=($!)
}

# Calls a method and prints the reply's values (gdbus's text).
desktop_call() {
  local dest=$1 path=$2 method=$3
  shift 3
  gdbus call --session --dest "$dest" --object-path "$path" --method "$method" "$@"
}

# The program's alarm rings now: its captured sound is loud.
desktop_wait_ringing() {
  E2E_WAIT=${E2E_WAIT:-20} wait_for audio_ringing || fail "the alarm did not ring ($1)"
}

# Nothing rings: the program's own Silence finds nothing to silence.
desktop_silent() {
  [ "$(desktop_call org.dawnrook.Dawnrook /org/dawnrook/Dawnrook org.dawnrook.Dawnrook.Silence)" = "(false,)" ]
}

desktop_expect_silenced() {
  E2E_WAIT=5 wait_for desktop_silent_quietly || fail "still ringing after $1"
  echo "silenced by $1"
}
# A ring that goes on would be silenced by desktop_silent itself: look at the sound first.
desktop_silent_quietly() { ! audio_ringing_now && desktop_silent; }

# The last fifth of a second of the capture is quiet, or the capture has stopped (the device
# is closed a while after a stop).
audio_ringing_now() {
  local a b
  a=$(audio_size)
  sleep 0.3
  b=$(audio_size)
  [ "$b" -gt "$a" ] && louder "$(audio_rms $((b - AUDIO_SECOND / 5)) "$b")" 0.02
}

# The desktop is painted once two screenshots a second apart agree (shot NAME: the test's own
# screenshot into $E2E_TMP/NAME.png).
desktop_settled() {
  shot settle-a && sleep 1 && shot settle-b && desktop_same "$E2E_TMP/settle-a.png" "$E2E_TMP/settle-b.png"
}

# What lies beneath the clock before it runs, in $E2E_TMP/before.png: a white X11 window under
# where it will be (200, 200), as a shadow or anything else drawn around the face shows best
# on white.
desktop_background() {
  desktop_white_window
  E2E_WAIT=20 wait_for desktop_settled || fail "the desktop never settled with the white window"
  shot before
}

desktop_white_window() {
  display -size 400x300 -geometry +120+150 -title dawnrook-white xc:white >"$E2E_TMP/white.log" 2>&1 &
  E2E_PIDS+=($!)
  E2E_WAIT=20 wait_for xdotool search --onlyvisible --name '^dawnrook-white$' ||
    fail "the white window did not show: $(cat "$E2E_TMP/white.log")"
}

# Installs and starts the program at 200, 200 with the stored hot key Ctrl+Alt+S, five snooze
# minutes and one alarm a day for each "Name HH:MM" given, on a wall clock the test moves with
# desktop_set_fake_time (10 minutes before 07:00 at first); every message on the session bus
# is kept in $E2E_TMP/bus.log.
desktop_start_program() {
  local alarms=() k=0 entry config
  for entry in "$@"; do
    alarms+=("${k}Caption=${entry% *}" "${k}Time=${entry#* }" "${k}DOF=1111111" "${k}Enabled=1")
    k=$((k + 1))
  done
  printf -v config '%s\r\n' "[Additional]" "HotKey=3083" "[Signal]" "Interval=0" \
    "[Alarm]" "UseSoundCard=1" "UsePCSpeaker=0" "SCmode=3" "[Alarms]" "Count=$k" "${alarms[@]}" \
    "[Options]" "SnoozeMinutes=5" "[Position]" "Left=200" "Top=200" "Visible=1"
  e2e_install "$config"
  DESKTOP_TIME_FILE="$E2E_TMP/faketime.rc"
  desktop_set_fake_time 07:00:00 600
  export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$E2E_TMP/audio.raw"
  : >"$SDL_DISKAUDIOFILE"
  dbus-monitor --session >"$E2E_TMP/bus.log" 2>&1 &
  E2E_PIDS+=($!)
  e2e_start_app_clock_file "$DESKTOP_TIME_FILE"
  e2e_wait_window
}

# The program's clock $2 seconds before $1 (a time of 2026-12-14), from the current real second.
desktop_set_fake_time() {
  local now=${EPOCHREALTIME%[.,]*} offset
  offset=$(($(date -u -d "2026-12-14 $1" +%s) - $2 - now))
  [ "$offset" -lt 0 ] || offset="+$offset"
  echo "$offset" >"$DESKTOP_TIME_FILE"
}

# Compares the widget's rectangle at X, Y in two screenshots (without and with the program):
# every pixel outside the face must show what lay beneath.
desktop_see_through() {
  [ -x "${DESKTOP_SEE_THROUGH:-}" ] || fail "DESKTOP_SEE_THROUGH does not name see_through"
  "$DESKTOP_SEE_THROUGH" "$1" "$2" "$3" "$4" "$E2E_TMP/${5:-see-through}"
}

# Two pictures with the same pixels (PNG files also differ in the time they were written).
desktop_same() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]; }

# Keeps a screenshot for whoever runs the tests by hand (DESKTOP_SHOTS=folder).
# Named after the test's script: kde-menu.png, gnome-dialog.png.
desktop_keep() {
  local f
  [ -n "${DESKTOP_SHOTS:-}" ] || return 0
  mkdir -p "$DESKTOP_SHOTS"
  for f in "$@"; do cp "$f" "$DESKTOP_SHOTS/$(basename "$0" _test.sh)-$(basename "$f")"; done
}

# Seconds since $1 (an EPOCHREALTIME), with milliseconds.
desktop_since() { awk -v a="$1" -v b="${EPOCHREALTIME/,/.}" 'BEGIN { printf "%.1f", b - a }'; }
