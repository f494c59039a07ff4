#!/usr/bin/env bash
# The installed program without a session bus: the same guarantees through the local socket
# in the runtime folder.
source "$(dirname "$0")/lib.sh" "$1"
source "$(dirname "$0")/installed_lib.sh"

installed_common
[ -S "$XDG_RUNTIME_DIR/dawnrook/socket" ] || fail "no socket in the runtime folder"
[ "$(stat -c %a "$XDG_RUNTIME_DIR/dawnrook")" = 700 ] || fail "runtime folder not private"
rc=$(installed_run --quit)
[ "$rc" = 0 ] || fail "--quit ended with $rc"
wait "$E2E_APP_PID" || fail "the instance ended with $?"
E2E_APP_PID=
installed_finish
echo "PASS"
