#!/usr/bin/env bash
# The sound output on a private PulseAudio server with a null sink: the stream's name, icon
# and role reach the server, an alarm starts at full stream volume whatever the server
# remembered, a muted or silent output and no output at all are told, and the output's own
# volume and mute are never touched.
source "$(dirname "$0")/lib.sh" "$1"
source "$(dirname "$0")/sound_servers.sh"
source "$(dirname "$0")/sound_stream_lib.sh"

snd_start_server pulseaudio
snd_stream_checks pulseaudio
pactl unload-module module-null-sink
snd_no_output_check pulseaudio
echo "PASS"
