#!/usr/bin/env bash
# The sound output on a private PipeWire (pipewire, wireplumber, pipewire-pulse) with a null
# sink, through either of SDL's backends for it (its PulseAudio one, which SDL picks when
# pipewire-pulse runs, and its native one): the stream's name, icon and role reach the server,
# an alarm starts at full stream volume whatever the session manager remembered, a muted or
# silent output and no output at all are told, and the output's own state is never touched.
source "$(dirname "$0")/lib.sh" "$1"
source "$(dirname "$0")/sound_servers.sh"
source "$(dirname "$0")/sound_stream_lib.sh"

snd_start_server pipewire
snd_stream_checks pulseaudio
snd_stream_checks pipewire
pactl unload-module module-null-sink
snd_no_output_check pulseaudio
snd_no_output_check pipewire
echo "PASS"
