#!/usr/bin/env bash
# The real program's alarms on a private PulseAudio with a null sink:
# each alarm's stream named and heard, an alarm at full stream volume after one was lowered
# to 0 in the mixer, and a muted output said in the notification (sound_program_lib.sh).
source "$(dirname "$0")/../support/private_bus.sh"
private_bus_reexec E2E_SESSION_BUS "$0" "$@"
source "$(dirname "$0")/lib.sh" "$1"
source "$(dirname "$0")/sound_program_lib.sh"
snd_program_checks pulseaudio
echo "PASS"
