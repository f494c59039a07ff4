// Sound synthesis without a sound card: the beep tone, the alarm ring and the signal chime,
// and a writer for 16-bit PCM WAV files. Pure C++, shared by the sound output and by the
// generator of the sound files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Sample rate of the generated sound files.
constexpr int WavRate = 44100;

// Peak amplitudes (full scale 1) of the four built-in levels, "Very softly" to "Loudly":
// 6 dB apart, the loudest 4 dB under full scale so that a beep can sound with it.
constexpr double LevelPeaks[4] = {0.079, 0.158, 0.316, 0.631};

// A sine tone of `frames` samples, peak `amplitude`, with raised-cosine fades of
// `fadeFrames` at both ends so that it starts and stops without a click.
std::vector<float> SineTone(int rate, double frequency, int frames, double amplitude,
                            int fadeFrames);

// One loop of a twin-bell alarm clock ring, peak 1. The loop is exactly periodic (the tails
// of the strikes wrap around), so it repeats without a click at the seam.
std::vector<float> RingLoop(int rate);
constexpr double RingLoopSeconds = 1.6;

// A short two-note chime with decaying harmonics, peak 1, ending in silence.
std::vector<float> SignalChime(int rate);

// Scales samples (nominally within -1 … 1) by gain into 16-bit PCM, clamping.
std::vector<int16_t> ToPcm16(const std::vector<float>& samples, double gain);

// Writes a mono 16-bit PCM WAV file through a temporary file in the same folder, so that
// a reader never sees half a file. False with a message when it cannot be written.
bool WriteWav16(const std::string& path, const std::vector<int16_t>& samples, int rate,
                std::string* error);

// Writes ring_0.wav … ring_3.wav and signal_0.wav … signal_3.wav into dir.
bool WriteSoundFiles(const std::string& dir, std::string* error);
