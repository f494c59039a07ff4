// The format the sound output asks the audio device for: signed 16-bit samples in the
// machine's byte order, interleaved stereo. A small buffer keeps the alarm's onset prompt.
#pragma once

constexpr int OutputRate = 44100;
constexpr int OutputChannels = 2;
constexpr int OutputFrames = 1024;
