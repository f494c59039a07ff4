#!/usr/bin/env bash
# The real program's alarms on a private PipeWire (wireplumber, pipewire-pulse) with a null sink:
# each alarm's stream named and heard, an alarm at full stream volume after one was lowered
# to 0 in the mixer, and a muted output said in the notification (sound_program_lib.sh).
if [ -z "${E2E_SESSION_BUS:-}" ]; then
  E2E_SESSION_BUS=1 exec dbus-run-session --config-file="$(dirname "$0")/../support/session-bus.conf" -- bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh" "$1"
source "$(dirname "$0")/sound_program_lib.sh"
snd_program_checks pipewire
echo "PASS"
