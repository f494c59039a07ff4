# What the alert-joining tests share: the program on a clock that runs from 07:28:58 (the
# real clock's fraction of a second kept), dunst recording the notifications, snoozes of one
# minute, and the checks of what was notified and what is left pending.

# Three alarms: $1 at $2, $3 and $5 at $4 (and $6).
alert_joins_start() {
  command -v dunst >/dev/null || fail "dunst is not installed"
  local config
  config=$(printf '%s\r\n' "[Signal]" "Interval=0" \
    "[Alarm]" "UseSoundCard=1" "SCmode=2" "UsePCSpeaker=0" \
    "[Alarms]" "Count=3" "0Caption=$1" "0Time=$2" "0DOF=1111111" "0Enabled=1" \
    "1Caption=$3" "1Time=$4" "1DOF=1111111" "1Enabled=1" \
    "2Caption=$5" "2Time=$6" "2DOF=1111111" "2Enabled=1" \
    "[Position]" "Left=200" "Top=150" "Visible=1" \
    "[Options]" "SnoozeMinutes=1" "LateLimit=30")
  e2e_start_x
  e2e_start_dunst "" "interface='org.freedesktop.Notifications',member='Notify'"
  e2e_install "$config"
  timefile="$E2E_TMP/faketime.rc"
  local start now offset
  start=$(date -u -d "2026-12-14 07:28:58" +%s)
  now=${EPOCHREALTIME%[.,]*}
  offset=$((start - now))
  [ "$offset" -lt 0 ] || offset="+$offset"
  echo "$offset" >"$timefile"
  export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$E2E_TMP/audio.raw"
  e2e_start_app_clock_file "$timefile"
  e2e_wait_window
}

# How many notifications had exactly this summary; all of them, in order.
notified() { grep -c -x -- "   string \"$1\"" "$E2E_TMP/bus.log" || true; }
summaries() {
  awk '/member=Notify$/ { n = 0; next } /^   string / { if (++n == 3) print }' "$E2E_TMP/bus.log"
}
notified_at_least() { [ "$(notified "$1")" -ge "$2" ]; }
notified_once() { E2E_WAIT=${E2E_WAIT:-10} wait_for notified_at_least "$1" 1; }

# --silence or --snooze, which must find something ringing.
command_rings() {
  local out
  out=$("$E2E_APP/dawnrook" "$1") || fail "$1 failed"
  [[ $out != *"nothing was ringing"* ]] || fail "$1 found nothing ringing"
}

# Nothing is left ringing or pending: no snooze kept, nothing unanswered, and the next
# Snooze finds nothing.
answered_in_full() {
  local out
  nothing_kept() { ! grep -qE '^(snooze|unanswered) ' "$E2E_APP/config.cfg.state"; }
  wait_for nothing_kept || fail "left pending: $(cat "$E2E_APP/config.cfg.state")"
  out=$("$E2E_APP/dawnrook" --snooze 2>&1 || true)
  [[ $out == *"nothing was ringing"* ]] || fail "still ringing after --silence: $out"
}
