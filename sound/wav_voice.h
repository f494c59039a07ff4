// The WAV channel, mixed by the output itself into what SDL_mixer has mixed (its post-mix
// hook), so that a sound can begin at a given sample of the stream rather than at the start
// of the next buffer: a sound due at a known moment then reaches the sound server at that
// moment, however late the caller is.
#pragma once

#include <SDL_mixer.h>

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "sound_output.h"

class TWavVoice {
 public:
  using Clock = std::chrono::steady_clock;
  using TChunks = std::vector<Mix_Chunk*>;

  // Chunks hold 16-bit stereo samples in the device's format. The functions that take or
  // drop chunks return those the mixer no longer reads, for the caller to free.

  // The sound plays from the next buffer on, in place of what plays and what is armed, rising
  // so if it is to rise.
  TChunks Start(Mix_Chunk* chunk, bool loop, const std::string& name, unsigned flags,
                const std::optional<TRise>& rise = std::nullopt);
  // The sound replaces what plays at moment at (what plays goes on until then); name, flags
  // and rise say what it is, for ArmedAs.
  TChunks Arm(Mix_Chunk* chunk, bool loop, Clock::time_point at, const std::string& name,
              unsigned flags, const std::optional<TRise>& rise = std::nullopt);
  // The sound armed for at, waiting or begun.
  TChunks Disarm(Clock::time_point at);
  // Silence: what plays and what is armed.
  TChunks Stop();
  // Chunks the mixer has finished with.
  TChunks Retired();
  // The same sound is armed for the same moment (waiting, or begun).
  bool ArmedAs(const std::string& name, unsigned flags, Clock::time_point at,
               const std::optional<TRise>& rise = std::nullopt);
  // Sounding, or armed.
  bool Busy();

  // On the audio thread: adds the sound to a buffer of len bytes that the mixer hands on at
  // now and that is heard latencyUs later; rate is the device's.
  void Mix(uint8_t* stream, int len, Clock::time_point now, int64_t latencyUs, int rate);

 private:
  struct TSlot {
    Mix_Chunk* Chunk = nullptr;
    uint32_t Position = 0;  // bytes already mixed
    bool Loop = false;
    std::optional<Clock::time_point> At;  // it was armed for this moment
    std::string Name;
    unsigned Flags = 0;
    std::optional<TRise> Rise;
  };
  static void Drop(TSlot& slot, TChunks& chunks);
  // Mixes the playing sound into frames [from, to) of out, whose frame 0 is heard at heard;
  // false once it has ended.
  bool MixSlot(int16_t* out, int from, int to, Clock::time_point heard, int rate);

  std::mutex Mutex;
  TSlot Playing;  // no chunk: silent
  TSlot Armed;    // no chunk: nothing armed
  TChunks Finished;
};
