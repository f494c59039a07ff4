# Sourced by bench/all.sh after pulse.sh: other alarm clocks measured beside Dawnrook in the
# same run, where they are installed (scripts/deps.sh --bench): GNOME Clocks, KAlarm and
# alarm-clock-applet, each on a private session bus that starts no service (they want one),
# their settings in the run's own XDG_CONFIG_HOME, and copies of Dawnrook with settings of
# their own, so that several run side by side.

# Programs that are here, of the three.
peers_installed() {
  local p
  for p in gnome-clocks kalarm alarm-clock-applet; do
    if command -v $p >/dev/null; then echo $p; fi
  done
}

# The private bus, once.
peers_bus() {
  [ -n "${PEERS_BUS:-}" ] && return 0
  PEERS_BUS=unix:path=$E2E_TMP/run/peers-bus
  cat >"$E2E_TMP/peers-bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>$PEERS_BUS</listen>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
  dbus-daemon --config-file="$E2E_TMP/peers-bus.conf" --nofork >"$E2E_TMP/peers-bus.log" 2>&1 &
  E2E_PIDS+=($!)
  wait_for test -S "$E2E_TMP/run/peers-bus" || fail "the peers' bus did not start"
}

# GNOME Clocks' settings (GSettings' key file, which needs no dconf service): no location
# lookups, and an alarm at $1 ("7:30") when given.
peers_gnome_clocks_settings() {
  mkdir -p "$XDG_CONFIG_HOME/glib-2.0/settings"
  {
    echo "[org/gnome/clocks]"
    echo "geolocation=false"
    if [ -n "${1:-}" ]; then
      echo "alarms=[{'name': <'Wake'>, 'id': <'bench'>, 'hour': <${1%%:*}>," \
        "'minute': <$((10#${1##*:}))>, 'ring_minutes': <5>}]"
    else
      echo "alarms=@aa{sv} []"
    fi
  } >"$XDG_CONFIG_HOME/glib-2.0/settings/keyfile"
}

# Starts peer $1 in the background as `peers_launch NAME &` (exec keeps $! its own process);
# PEERS_PRELOAD and PEERS_FAKETIME, when set, give it a faked clock.
peers_launch() {
  peers_bus
  export DBUS_SESSION_BUS_ADDRESS=$PEERS_BUS GSETTINGS_BACKEND=keyfile GTK_A11Y=none \
    NO_AT_BRIDGE=1
  if [ -n "${PEERS_FAKETIME:-}" ]; then
    export LD_PRELOAD=$PEERS_PRELOAD FAKETIME=$PEERS_FAKETIME FAKETIME_DONT_FAKE_MONOTONIC=1
  fi
  case $1 in
    gnome-clocks) GDK_BACKEND=x11 exec gnome-clocks ;;
    kalarm) QT_QPA_PLATFORM=xcb exec kalarm ;;
    alarm-clock-applet) GDK_BACKEND=x11 exec alarm-clock-applet ;;
  esac
}

# A copy of Dawnrook of its own in $E2E_TMP/$1 with config.cfg $2: its own runtime folder (one
# instance runs per folder) and no session bus.
dawnrook_copy() {
  mkdir -p "$E2E_TMP/$1/app"
  mkdir -m 0700 -p "$E2E_TMP/$1/run"
  cp "$E2E_OUT/dawnrook" "$E2E_OUT"/ring_*.wav "$E2E_OUT"/signal_*.wav "$E2E_TMP/$1/app/"
  printf '%s' "$2" >"$E2E_TMP/$1/app/config.cfg"
}
# Runs it in the background as `dawnrook_copy_launch NAME &`.
dawnrook_copy_launch() {
  export XDG_RUNTIME_DIR=$E2E_TMP/$1/run DBUS_SESSION_BUS_ADDRESS=unix:path=$E2E_TMP/$1/run/no-bus
  exec "$E2E_TMP/$1/app/dawnrook"
}

# The scheduler's run counts of each of the process's threads (each time a thread was put on a
# CPU: a wakeup) and their CPU time in nanoseconds, "tid runs ns" a line, into file $2.
threads_snapshot() {
  local t
  for t in /proc/"$1"/task/*; do
    [ -r "$t/schedstat" ] || continue
    printf '%s %s\n' "${t##*/}" "$(awk '{ print $3, $1 }' "$t/schedstat")"
  done 2>/dev/null | sort >"$2"
}
# "runs ns" that the threads in snapshot $2 added since snapshot $1 (a thread that began
# meanwhile counts from 0; one that ended meanwhile is not counted: the kernel keeps no
# account of a thread that is gone).
threads_delta() {
  join -a 2 -e 0 -o 0,1.2,1.3,2.2,2.3 "$1" "$2" |
    awk '{ runs += $4 - $2; ns += $5 - $3 } END { printf "%.0f %.0f\n", runs, ns }'
}

# "tid runs name" of each thread of process $1.
thread_runs() {
  local t
  for t in /proc/"$1"/task/*; do
    [ -r "$t/schedstat" ] || continue
    printf '%s %s %s\n' "${t##*/}" "$(cut -d' ' -f3 "$t/schedstat")" "$(tr ' ' _ <"$t/comm")"
  done 2>/dev/null
}

# Dawnrook's alarm and, where installed, GNOME Clocks' ringing side by side for $1 seconds
# (from 3 s after their minute), both on a faked clock ($2: the libraries to preload) that
# reaches 07:30 at the same real second. Sets ring_rate[prog] (wakeups a second), ring_cpu[prog]
# (CPU ms a second) and ring_threads (Dawnrook's threads: wakeups a second each).
declare -A ring_rate ring_cpu
ring_side_by_side() {
  local secs=$1 lib=$2 now minute offset prog r1 n1
  dawnrook_copy ring "$(printf '%s\r\n' "[Position]" "Left=200" "Top=150" "Visible=1" \
    "[Signal]" "Interval=0" "[Alarms]" "Count=1" "0Caption=Wake" "0Time=07:30" \
    "0DOF=1111111" "0Enabled=1")"
  local progs=(ring)
  if command -v gnome-clocks >/dev/null; then
    peers_gnome_clocks_settings 7:30
    progs+=(gnome-clocks)
  fi
  now=${EPOCHREALTIME%[.,]*}
  minute=$((now + 12))
  offset=$(printf '%+d' $(($(date -u -d "2026-12-14 07:30:00" +%s) - minute)))
  declare -A pid
  (
    export LD_PRELOAD=$lib FAKETIME=$offset FAKETIME_DONT_FAKE_MONOTONIC=1
    dawnrook_copy_launch ring
  ) >"$E2E_TMP/ring.log" 2>&1 &
  pid[ring]=$!
  E2E_PIDS+=($!)
  if [ ${#progs[@]} -gt 1 ]; then
    (PEERS_PRELOAD=$lib PEERS_FAKETIME=$offset peers_launch gnome-clocks) \
      >"$E2E_TMP/gnome-clocks-ring.log" 2>&1 &
    pid[gnome-clocks]=$!
    E2E_PIDS+=($!)
  fi
  sleep "$(awk -v t=$((minute + 3)) -v n="$(e2e_now)" 'BEGIN { d = t - n; print (d > 0 ? d : 0) }')"
  for prog in "${progs[@]}"; do threads_snapshot ${pid[$prog]} "$E2E_TMP/ring.$prog.0"; done
  thread_runs ${pid[ring]} | sort >"$E2E_TMP/ring.threads0"
  sleep "$secs"
  for prog in "${progs[@]}"; do
    threads_snapshot ${pid[$prog]} "$E2E_TMP/ring.$prog.1"
    read -r r1 n1 < <(threads_delta "$E2E_TMP/ring.$prog.0" "$E2E_TMP/ring.$prog.1")
    ring_rate[$prog]=$(awk -v r="$r1" -v s="$secs" 'BEGIN { printf "%.0f", r / s }')
    ring_cpu[$prog]=$(awk -v n="$n1" -v s="$secs" 'BEGIN { printf "%.1f", n / 1e6 / s }')
  done
  thread_runs ${pid[ring]} | sort >"$E2E_TMP/ring.threads1"
  ring_threads=$(join "$E2E_TMP/ring.threads0" "$E2E_TMP/ring.threads1" |
    awk -v s="$secs" '{ printf "%s%s %.0f", (NR > 1 ? ", " : ""), $3, ($4 - $2) / s }')
  # Each was heard: its stream is on the sink.
  local streams
  streams=$(pactl list sink-inputs)
  grep -q 'application.name = "Dawnrook"' <<<"$streams" || ring_rate[ring]="no ring heard"
  if [ -n "${pid[gnome-clocks]:-}" ]; then
    grep -q 'media.name = "alarm-clock-elapsed"' <<<"$streams" ||
      ring_rate[gnome-clocks]="no ring heard"
  fi
  for prog in "${progs[@]}"; do
    kill ${pid[$prog]} 2>/dev/null || true
    wait ${pid[$prog]} 2>/dev/null || true
  done
}
