# A session bus of the test's own, from tests/support/session-bus.conf: no service folders, so
# that no real service installed on the machine is ever started on it. The one way the shell
# tests start a bus (the C++ tests: private_bus.h, with the same file).
# Usage: source private_bus.sh
PRIVATE_BUS_CONF=${PRIVATE_BUS_CONF:-$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/session-bus.conf}

# Runs the calling script again inside a bus of its own (dbus-run-session ends the bus when
# the script ends), unless variable $1 says it already runs in one:
#   private_bus_reexec E2E_SESSION_BUS "$0" "$@"
private_bus_reexec() {
  local var=$1
  shift
  [ -z "${!var:-}" ] || return 0
  command -v dbus-run-session >/dev/null || { echo "dbus-run-session is not installed" >&2; exit 1; }
  export "$var=1"
  exec dbus-run-session --config-file="$PRIVATE_BUS_CONF" -- bash "$@"
}

# Starts a bus in the background: private_bus_start ADDRESS_FILE [dbus-daemon options...]
# ("--address=unix:path=..." to choose where; PRIVATE_BUS_CONF=... before the call for another
# of the tests' files). Sets PRIVATE_BUS_PID; the address is the first line of ADDRESS_FILE
# once written.
private_bus_start() {
  local file=$1
  shift
  dbus-daemon --config-file="$PRIVATE_BUS_CONF" --nofork --print-address=3 "$@" 3>"$file" &
  PRIVATE_BUS_PID=$!
}
