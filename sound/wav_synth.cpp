#include "wav_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <span>

namespace {

constexpr double TwoPi = 2 * std::numbers::pi;

// One mode of a struck bell: frequency as a ratio to the fundamental, initial amplitude
// and exponential decay time in seconds.
struct TPartial {
  double Ratio;
  double Amp;
  double Tau;
};

// Adds one hammer strike on a bell of fundamental f0 starting at frame `start`. The
// raised-cosine attack of attackSeconds keeps the onset from clicking; everything past the
// end of out is dropped.
void AddStrike(std::vector<float>& out, int rate, size_t start, double f0,
               std::span<const TPartial> partials, double gain, double attackSeconds) {
  double longest = 0;
  for (const TPartial& p : partials) longest = std::max(longest, p.Tau);
  const size_t length = static_cast<size_t>(longest * 10 * rate);
  const double attack = attackSeconds * rate;
  for (size_t i = 0; i < length && start + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    double v = 0;
    for (const TPartial& p : partials)
      v += p.Amp * std::exp(-t / p.Tau) * std::sin(TwoPi * f0 * p.Ratio * t);
    if (i < attack) v *= 0.5 - 0.5 * std::cos(std::numbers::pi * i / attack);
    out[start + i] += static_cast<float>(gain * v);
  }
}

void NormalizePeak(std::vector<float>& samples) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  if (peak > 0)
    for (float& s : samples) s /= peak;
}

void PutLe(std::vector<uint8_t>& bytes, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutTag(std::vector<uint8_t>& bytes, const char* tag) {
  bytes.insert(bytes.end(), tag, tag + 4);
}

}  // namespace

std::vector<float> SineTone(int rate, double frequency, int frames, double amplitude,
                            int fadeFrames) {
  std::vector<float> tone(std::max(frames, 0));
  fadeFrames = std::clamp(fadeFrames, 0, frames / 2);
  for (int i = 0; i < frames; ++i) {
    double v = amplitude * std::sin(TwoPi * frequency * i / rate);
    const int edge = std::min(i, frames - 1 - i);
    if (edge < fadeFrames) v *= 0.5 - 0.5 * std::cos(std::numbers::pi * (edge + 0.5) / fadeFrames);
    tone[i] = static_cast<float>(v);
  }
  return tone;
}

std::vector<float> RingLoop(int rate) {
  // Two small bells a little apart in pitch, struck in turn by the hammer 18 times a
  // second for a second, then a pause while they ring out: "rrring … rrring".
  static constexpr TPartial BellA[] = {{1.0, 1.0, 0.16}, {2.41, 0.45, 0.07}, {3.93, 0.2, 0.035}};
  static constexpr TPartial BellB[] = {{1.0, 0.9, 0.15}, {2.37, 0.4, 0.06}, {3.88, 0.2, 0.03}};
  constexpr double StrikeRate = 18;
  constexpr int Strikes = 19;
  const size_t loopFrames = static_cast<size_t>(RingLoopSeconds * rate);
  // Render the strikes with their whole tails, then fold every tail back onto the loop:
  // the result is what one period of an endless ring sounds like.
  std::vector<float> open(loopFrames * 4);
  for (int k = 0; k < Strikes; ++k) {
    const size_t start = static_cast<size_t>(k / StrikeRate * rate);
    const double accent = k < 3 ? 0.7 + 0.1 * k : (k % 2 ? 0.95 : 1.0);
    if (k % 2 == 0)
      AddStrike(open, rate, start, 1900, BellA, accent, 0.0015);
    else
      AddStrike(open, rate, start, 2140, BellB, accent, 0.0015);
  }
  std::vector<float> loop(loopFrames);
  for (size_t i = 0; i < open.size(); ++i) loop[i % loopFrames] += open[i];
  NormalizePeak(loop);
  return loop;
}

std::vector<float> SignalChime(int rate) {
  // "Ding-dong": E6 then C6, each a bell tone whose upper harmonics die away first.
  static constexpr TPartial Chime[] = {
      {1.0, 1.0, 0.42}, {2.0, 0.32, 0.18}, {3.0, 0.12, 0.09}, {4.16, 0.06, 0.04}};
  constexpr double Seconds = 1.4;
  constexpr double FadeSeconds = 0.15;
  std::vector<float> chime(static_cast<size_t>(Seconds * rate));
  AddStrike(chime, rate, 0, 1318.5, Chime, 1.0, 0.004);
  AddStrike(chime, rate, static_cast<size_t>(0.4 * rate), 1046.5, Chime, 1.0, 0.004);
  const size_t fade = static_cast<size_t>(FadeSeconds * rate);
  for (size_t i = 0; i < fade; ++i)
    chime[chime.size() - 1 - i] *=
        static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * i / fade));
  NormalizePeak(chime);
  return chime;
}

std::vector<int16_t> ToPcm16(const std::vector<float>& samples, double gain) {
  std::vector<int16_t> pcm(samples.size());
  for (size_t i = 0; i < samples.size(); ++i)
    pcm[i] =
        static_cast<int16_t>(std::clamp(std::lround(samples[i] * gain * 32767), -32768L, 32767L));
  return pcm;
}

bool WriteWav16(const std::string& path, const std::vector<int16_t>& samples, int rate,
                std::string* error) {
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> bytes;
  bytes.reserve(44 + dataBytes);
  PutTag(bytes, "RIFF");
  PutLe(bytes, 36 + dataBytes, 4);
  PutTag(bytes, "WAVE");
  PutTag(bytes, "fmt ");
  PutLe(bytes, 16, 4);
  PutLe(bytes, 1, 2);  // PCM
  PutLe(bytes, 1, 2);  // mono
  PutLe(bytes, rate, 4);
  PutLe(bytes, rate * 2, 4);  // bytes per second
  PutLe(bytes, 2, 2);         // bytes per frame
  PutLe(bytes, 16, 2);
  PutTag(bytes, "data");
  PutLe(bytes, dataBytes, 4);
  for (int16_t s : samples) PutLe(bytes, static_cast<uint16_t>(s), 2);

  const std::string temp = path + ".tmp";
  std::FILE* file = std::fopen(temp.c_str(), "wb");
  bool ok = file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  if (file && std::fclose(file) != 0) ok = false;
  if (ok && std::rename(temp.c_str(), path.c_str()) != 0) ok = false;
  if (!ok) {
    std::remove(temp.c_str());
    if (error) *error = "cannot write " + path;
  }
  return ok;
}

bool WriteSoundFiles(const std::string& dir, std::string* error) {
  const std::vector<float> ring = RingLoop(WavRate);
  const std::vector<float> signal = SignalChime(WavRate);
  for (int level = 0; level < 4; ++level) {
    const std::string suffix = std::to_string(level) + ".wav";
    if (!WriteWav16(dir + "/ring_" + suffix, ToPcm16(ring, LevelPeaks[level]), WavRate, error) ||
        !WriteWav16(dir + "/signal_" + suffix, ToPcm16(signal, LevelPeaks[level]), WavRate, error))
      return false;
  }
  return true;
}
