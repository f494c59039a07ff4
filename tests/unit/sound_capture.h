// What the SDL sound output played, as captured by SDL's disk driver, and what the process
// runs for it: the sound tests check the real output, not the calls that led to it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "../support/temp_folder.h"
#include "sound_format.h"
#include "sound_output.h"
#include "wav_synth.h"

namespace sound_capture {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int Window = OutputRate / 100;  // analysis windows of 10 ms
constexpr double WavAmplitude = 0.25;
constexpr double BeepAmplitude = 0.3;  // what the output sounds a beep at
constexpr double Present = 0.1;
constexpr float Silent = 0.002f;

// Amplitude of frequency f in each 10 ms window (Goertzel over a Hann window).
inline std::vector<double> ToneLevels(const std::vector<float>& x, double f) {
  const double coeff = 2 * std::cos(2 * std::numbers::pi * f / OutputRate);
  std::vector<double> levels;
  for (size_t start = 0; start + Window <= x.size(); start += Window) {
    double s1 = 0, s2 = 0;
    for (int i = 0; i < Window; ++i) {
      const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / (Window - 1));
      const double s0 = x[start + i] * hann + coeff * s1 - s2;
      s2 = s1;
      s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - coeff * s1 * s2;
    levels.push_back(2 * std::sqrt(std::max(power, 0.0)) / (Window * 0.5));
  }
  return levels;
}

// Stretches of windows [Begin, End) in which a level is above threshold.
struct TRun {
  size_t Begin, End;
  size_t Length() const { return End - Begin; }
};

inline std::vector<TRun> Runs(const std::vector<double>& levels, double threshold) {
  std::vector<TRun> runs;
  for (size_t i = 0; i < levels.size(); ++i) {
    if (levels[i] <= threshold) continue;
    if (runs.empty() || runs.back().End != i) runs.push_back({i, i});
    runs.back().End = i + 1;
  }
  return runs;
}

inline std::vector<TRun> ToneRuns(const std::vector<float>& x, double f) {
  return Runs(ToneLevels(x, f), Present);
}

inline float PeakOfWindows(const std::vector<float>& x, size_t beginWindow, size_t endWindow) {
  float peak = 0;
  for (size_t i = beginWindow * Window; i < std::min(endWindow * Window, x.size()); ++i)
    peak = std::max(peak, std::abs(x[i]));
  return peak;
}

inline void WriteTone(const fs::path& path, double frequency, double seconds, int fadeFrames) {
  const int frames = static_cast<int>(seconds * WavRate);
  std::string error;
  ASSERT_TRUE(
      WriteWav16(path, ToPcm16(SineTone(WavRate, frequency, frames, WavAmplitude, fadeFrames), 1.0),
                 WavRate, &error))
      << error;
}

template <typename F>
Clock::duration TimeOf(F&& f) {
  const auto start = Clock::now();
  f();
  return Clock::now() - start;
}

// Threads of this process whose name starts with prefix.
inline int ThreadsNamed(const std::string& prefix) {
  int count = 0;
  std::error_code error;
  for (const auto& task : fs::directory_iterator("/proc/self/task", error)) {
    std::string name;
    std::getline(std::ifstream(task.path() / "comm"), name);
    count += name.rfind(prefix, 0) == 0;
  }
  return count;
}

// SDL names the thread that feeds an open device "SDLAudioP<n>"; the output's own keeper
// and its line to a sound server live exactly as long as that, and its loader until the
// libraries are unloaded.
inline bool DeviceThreadsRun() {
  return ThreadsNamed("SDLAudio") > 0 || ThreadsNamed("sndDevice") > 0 ||
         ThreadsNamed("sndLoad") > 0 || ThreadsNamed("sndPulse") > 0;
}

// A shared library whose file name starts with name is mapped into this process.
inline bool LibraryMapped(const std::string& name) {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);)
    if (line.find("/" + name) != std::string::npos) return true;
  return false;
}

template <typename F>
bool WaitUntil(F&& done, Clock::duration limit) {
  const auto end = Clock::now() + limit;
  while (!done()) {
    if (Clock::now() > end) return false;
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

class SdlCaptureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Folder = std::make_unique<TTempFolder>("sound");
    ASSERT_FALSE(Folder->Path().empty());
    Dir = Folder->Path();
    Loop = Dir / "loop440.wav";
    Once = Dir / "once660.wav";
    Broken = Dir / "broken.wav";
    Capture = Dir / "capture.raw";
    // The disk driver writes what the device would play, into a file it starts anew at
    // every open. Its default pace is that of a sound card, so the sleeps of a test and the
    // sound line up; without the delay it would write many seconds of audio during a short
    // sleep.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", Capture.c_str(), 1);
    unsetenv("SDL_DISKAUDIODELAY");
    // 220 whole cycles: the file repeats seamlessly, so a loop is one unbroken tone.
    WriteTone(Loop, 440, 0.5, 0);
    WriteTone(Once, 660, 0.25, 176);
    const char broken[] = "RIFF\x24\0\0\0WAVEnot really a sound file";
    std::ofstream(Broken, std::ios::binary).write(broken, sizeof broken - 1);
  }
  void TearDown() override { Folder.reset(); }

  // The first channel of everything the device played since it was last opened.
  std::vector<float> ReadCapture() const {
    std::ifstream in(Capture, std::ios::binary);
    std::vector<float> x;
    int16_t frame[OutputChannels];
    while (in.read(reinterpret_cast<char*>(frame), sizeof frame)) x.push_back(frame[0] / 32768.0f);
    return x;
  }

  // Closes the device and returns what it played.
  std::vector<float> Finish(std::unique_ptr<TSoundOutput>& out) {
    out.reset();
    return ReadCapture();
  }

  std::unique_ptr<TTempFolder> Folder;
  fs::path Dir, Loop, Once, Broken, Capture;
};

}  // namespace sound_capture
