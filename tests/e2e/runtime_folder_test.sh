#!/usr/bin/env bash
# The runtime folder: a command for a running instance with none running makes no folder;
# without XDG_RUNTIME_DIR the lock and the socket live in a private folder under the user's
# own home, not under a name in the shared /tmp that another user could take first; the
# socket goes with a clean quit.
source "$(dirname "$0")/lib.sh" "$1"
export HOME="$E2E_TMP/home"
mkdir -p "$HOME"
unset XDG_CACHE_HOME
run="$HOME/.cache/dawnrook/run"
out="$E2E_TMP/second.out"
# Runs the installed program (the environment given first); its exit code, output in $out.
app() {
  local rc=0
  env "$@" >"$out" 2>&1 || rc=$?
  echo "$rc"
}

e2e_start_x
e2e_install
for command in --silence --snooze --quit; do
  for env in "XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR" "-u XDG_RUNTIME_DIR"; do
    rc=$(app $env timeout 20 "$E2E_APP/dawnrook" $command)
    [ "$rc" = 1 ] || fail "$command ($env) with nothing running ended with $rc: $(cat "$out")"
    grep -q "not running" "$out" || fail "$command ($env) said: $(cat "$out")"
  done
done
[ ! -e "$XDG_RUNTIME_DIR/dawnrook" ] && [ ! -e "$HOME/.cache/dawnrook" ] ||
  fail "a command with nothing running made a folder"

unset XDG_RUNTIME_DIR
e2e_start_app
e2e_wait_window
wait_for test -S "$run/socket" || fail "no socket in $run"
[ "$(stat -c %a "$run")" = 700 ] || fail "$run is not private"
rc=$(app timeout 20 "$E2E_APP/dawnrook")
[ "$rc" = 0 ] || fail "a second start ended with $rc: $(cat "$out")"
sleep 0.5
[ "$(e2e_find_windows AClock | wc -l)" = 1 ] || fail "more than one clock"
rc=$(app timeout 20 "$E2E_APP/dawnrook" --quit)
[ "$rc" = 0 ] || fail "--quit ended with $rc: $(cat "$out")"
wait "$E2E_APP_PID" || fail "the instance ended with $?"
E2E_APP_PID=
[ ! -e "$run/socket" ] || fail "the socket outlived the instance"
echo "PASS"
