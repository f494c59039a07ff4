// The program's sound card: one WAV channel (a new play replaces the sound that plays)
// and synthesized beep tones that sound together with it.
#pragma once

#include <chrono>
#include <memory>
#include <string>

constexpr unsigned SND_SYNC = 0x0000;
constexpr unsigned SND_ASYNC = 0x0001;
constexpr unsigned SND_LOOP = 0x0008;

class TSoundOutput {
 public:
  virtual ~TSoundOutput() = default;
  // name is a file path (UTF-8). An empty name stops the WAV that plays. A file that
  // cannot be read or decoded plays nothing and leaves the playing sound alone.
  // Called on the GUI thread only.
  virtual void PlaySound(const std::string& name, unsigned flags) = 0;
  // Sounds a tone of frequency Hz for durationMs and returns when it has ended.
  // Safe to call from any thread.
  virtual void Beep(int frequency, int durationMs) = 0;
  // A sound will follow within seconds: get the device ready for it now. GUI thread.
  virtual void Prepare() {}
  // The program ends: every sound stops now, waiting calls return at once and later ones do
  // nothing, so that no thread waits out a tone.
  virtual void Shutdown() {}
};

// The real output over SDL2_mixer, loaded at run time. The audio device is opened on a
// background thread at the first sound (a file that exists, or an audible beep) and closed
// again once nothing has sounded for a while, so an idle program keeps no audio thread.
// Prepare opens it ahead and counts the idle period from then.
// Without the libraries or a device the program runs silent after one warning on stderr,
// and Beep still takes its duration.
std::unique_ptr<TSoundOutput> CreateSdlSoundOutput();

struct TSdlSoundOptions {
  // How long the device stays open after the last WAV and beep have ended.
  std::chrono::milliseconds IdleClose{10000};
  // What to load; empty names mean the system's SDL2 and SDL2_mixer.
  std::string SdlLibrary;
  std::string MixerLibrary;
};
std::unique_ptr<TSoundOutput> CreateSdlSoundOutput(const TSdlSoundOptions& options);

// A file-existence test on a full path: false for an empty path or a directory.
bool SoundFileExists(const std::string& path);
