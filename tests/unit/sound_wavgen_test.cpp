// The generated sound files: valid WAV, four rising levels of one sound, a ring that loops
// without a click and a chime that starts and ends in silence.
#include <SDL.h>
#include <gtest/gtest.h>
#include <memory>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../support/temp_folder.h"
#include "wav_synth.h"

namespace fs = std::filesystem;

namespace {

// Checks generated WAV files by what their samples contain. The suite writes one set of files into
// a temporary folder, and its tests only read from there, so they can run in any order. Most
// decode a file through SDL and measure peak, RMS or the steps between neighbouring samples; one
// compares raw bytes with the files in the build's output folder. The remaining tests need no
// shared folder: they examine a sine tone in memory and a write that must fail.
struct TWav {
  SDL_AudioSpec Spec{};
  std::vector<int16_t> Samples;
};

// Decoded by SDL's own WAV reader, not by ours.
TWav LoadWav(const fs::path& path) {
  TWav wav;
  Uint8* buffer = nullptr;
  Uint32 bytes = 0;
  // A failed load is recorded without ending the test, and the caller gets no samples. Tests that
  // index into the samples therefore assert the size first.
  if (!SDL_LoadWAV(path.c_str(), &wav.Spec, &buffer, &bytes)) {
    ADD_FAILURE() << path << ": " << SDL_GetError();
    return wav;
  }
  // SDL gives the length in bytes and does not convert the format, so halving it is right only for
  // 16-bit data.
  wav.Samples.resize(bytes / 2);
  std::memcpy(wav.Samples.data(), buffer, wav.Samples.size() * 2);
  SDL_FreeWAV(buffer);
  return wav;
}

int Peak(const std::vector<int16_t>& s) {
  int peak = 0;
  // Widened to int first, because the magnitude of -32768 does not fit in int16_t.
  for (int16_t v : s) peak = std::max(peak, std::abs(int{v}));
  return peak;
}

double Rms(const std::vector<int16_t>& s) {
  double sum = 0;
  for (int16_t v : s) sum += static_cast<double>(v) * v;
  // The divisor is at least 1, so an empty vector gives 0 instead of a division by zero.
  return std::sqrt(sum / std::max<size_t>(s.size(), 1));
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class WavGenTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Folder = std::make_unique<TTempFolder>("wavgen");
    Dir = Folder->Path();
    ASSERT_FALSE(Dir.empty());
    std::string error;
    ASSERT_TRUE(WriteSoundFiles(Dir.string(), &error)) << error;
  }
  static void TearDownTestSuite() { Folder.reset(); }
  static std::unique_ptr<TTempFolder> Folder;
  static fs::path Dir;
};
std::unique_ptr<TTempFolder> WavGenTest::Folder;
fs::path WavGenTest::Dir;

TEST_F(WavGenTest, FilesAreMono16BitWavOfTheRightLength) {
  struct TCase {
    const char* Stem;
    double MinSeconds, MaxSeconds;
  };
  for (const TCase& c : {TCase{"ring_", 1.0, 2.0}, TCase{"signal_", 0.3, 1.5}}) {
    for (int level = 0; level < 4; ++level) {
      const std::string name = c.Stem + std::to_string(level) + ".wav";
      SCOPED_TRACE(name);
      const TWav wav = LoadWav(Dir / name);
      EXPECT_EQ(wav.Spec.format, AUDIO_S16LSB);
      EXPECT_EQ(wav.Spec.channels, 1);
      EXPECT_EQ(wav.Spec.freq, 44100);
      const double seconds = double(wav.Samples.size()) / 44100;
      EXPECT_GE(seconds, c.MinSeconds);
      EXPECT_LT(seconds, c.MaxSeconds);
    }
  }
  EXPECT_FALSE(fs::exists(Dir / "ring_0.wav.tmp"));
}

TEST_F(WavGenTest, LevelsRiseStrictlyAndStayUnderFullScale) {
  for (const char* stem : {"ring_", "signal_"}) {
    SCOPED_TRACE(stem);
    std::vector<TWav> levels;
    for (int level = 0; level < 4; ++level)
      levels.push_back(LoadWav(Dir / (stem + std::to_string(level) + ".wav")));
    for (int level = 0; level < 3; ++level) {
      EXPECT_LT(Peak(levels[level].Samples), Peak(levels[level + 1].Samples));
      EXPECT_LT(Rms(levels[level].Samples), Rms(levels[level + 1].Samples));
    }
    EXPECT_GT(Peak(levels[0].Samples), 32767 / 20);   // "Very softly" is still heard
    EXPECT_LT(Peak(levels[3].Samples), 32767 * 0.8);  // room for a beep on top
    // The same sound at another level: one level is the other scaled.
    const double ratio = Rms(levels[3].Samples) / Rms(levels[0].Samples);
    const auto& soft = levels[0].Samples;
    const auto& loud = levels[3].Samples;
    ASSERT_EQ(soft.size(), loud.size());
    // Converting to whole numbers shifts a soft sample slightly, and scaling multiplies that
    // error, so the tolerance grows with the ratio: at a ratio of 8 it is 10.
    for (size_t i = 0; i < soft.size(); i += 97) ASSERT_NEAR(soft[i] * ratio, loud[i], 2 + ratio);
  }
}

TEST_F(WavGenTest, RingLoopsWithoutAJumpAtTheSeam) {
  for (int level = 0; level < 4; ++level) {
    SCOPED_TRACE(level);
    const std::vector<int16_t> s =
        LoadWav(Dir / ("ring_" + std::to_string(level) + ".wav")).Samples;
    // The loop below reads 65 samples in from either end, so a short or unloaded file must stop
    // here.
    ASSERT_GT(s.size(), 200u);
    // The step from the last sample to the first must look like the steps around it.
    int nearby = 0;
    for (size_t i = 0; i < 64; ++i) {
      nearby = std::max(nearby, std::abs(s[i + 1] - s[i]));
      nearby = std::max(nearby, std::abs(s[s.size() - 1 - i] - s[s.size() - 2 - i]));
    }
    // With a largest nearby step of 100 the seam may jump by 152; the added 2 leaves room where
    // the ends are almost flat.
    EXPECT_LE(std::abs(s.front() - s.back()), nearby * 3 / 2 + 2);
  }
}

TEST_F(WavGenTest, RingHasQuietGapsAndSignalStartsAndEndsInSilence) {
  // A ring, not a steady tone: its 50 ms levels vary widely within the loop.
  const std::vector<int16_t> ring = LoadWav(Dir / "ring_3.wav").Samples;
  double quietest = 1e9, loudest = 0;
  // 2205 samples are 50 ms at 44100 Hz; a shorter remainder at the end is left out.
  for (size_t i = 0; i + 2205 <= ring.size(); i += 2205) {
    const double level = Rms({ring.begin() + i, ring.begin() + i + 2205});
    quietest = std::min(quietest, level);
    loudest = std::max(loudest, level);
  }
  EXPECT_GT(loudest, 8 * quietest);

  const std::vector<int16_t> signal = LoadWav(Dir / "signal_3.wav").Samples;
  ASSERT_GT(signal.size(), 100u);
  EXPECT_LE(std::abs(signal.front()), 2);
  EXPECT_LE(std::abs(signal.back()), 2);
  EXPECT_GT(Peak(signal), 32767 / 2);
}

TEST_F(WavGenTest, FilesBesideTheProgramAreTheGeneratedOnes) {
  const fs::path out = DAWNROOK_OUT_DIR;
  for (const char* stem : {"ring_", "signal_"}) {
    for (int level = 0; level < 4; ++level) {
      const std::string name = stem + std::to_string(level) + ".wav";
      ASSERT_TRUE(fs::is_regular_file(out / name)) << name << " (built by target sound_files)";
      // Compared inside EXPECT_TRUE so that a mismatch does not print the binary contents.
      // Equality also requires the generator to give the same bytes on every run.
      EXPECT_TRUE(ReadBytes(out / name) == ReadBytes(Dir / name)) << name << " differs";
    }
  }
}

TEST(WavSynthTest, SineToneHasItsFrequencyAndFadesAtBothEnds) {
  // 13230 frames at 44100 Hz last 0.3 s, and the fade of 176 frames is about 4 ms.
  const std::vector<float> tone = SineTone(44100, 1500, 13230, 0.3, 176);
  ASSERT_EQ(tone.size(), 13230u);
  int crossings = 0;
  // A sine changes sign twice per cycle: 1500 Hz over 0.3 s is 450 cycles, or about 900 crossings.
  for (size_t i = 1; i < tone.size(); ++i) crossings += (tone[i - 1] < 0) != (tone[i] < 0);
  EXPECT_NEAR(crossings / 2.0 / 0.3, 1500, 5);
  float peak = 0;
  for (float v : tone) peak = std::max(peak, std::abs(v));
  EXPECT_NEAR(peak, 0.3, 0.001);
  EXPECT_LT(std::abs(tone.front()), 0.001);
  EXPECT_LT(std::abs(tone.back()), 0.001);
  // A fade longer than half the tone, or no frames at all, is harmless.
  EXPECT_EQ(SineTone(44100, 1000, 10, 0.5, 100).size(), 10u);
  EXPECT_TRUE(SineTone(44100, 1000, 0, 0.5, 4).empty());
  EXPECT_TRUE(SineTone(44100, 1000, -5, 0.5, 4).empty());
}

TEST(WavSynthTest, UnwritableFolderFailsWithAMessageAndLeavesNothing) {
  std::string error;
  EXPECT_FALSE(WriteSoundFiles("/nonexistent-dawnrook-folder", &error));
  // The message must name the first file that could not be written, not just the folder.
  EXPECT_NE(error.find("/nonexistent-dawnrook-folder/ring_0.wav"), std::string::npos) << error;
  EXPECT_FALSE(fs::exists("/nonexistent-dawnrook-folder"));
}

}  // namespace
