// The sound output over SDL2_mixer (the sound library's own; the program sees only
// sound_output.h): the WAV channel is mixed by the output itself after SDL_mixer's channels
// (wav_voice.h), mixer channels 0 … 6 carry beep tones, so a beep sounds together with a WAV
// and two beeps from two threads never share a buffer.
//
// An open device costs an SDL thread that mixes silence all day long, so the device is open
// only around sounds. A keeper thread lives exactly as long as the device: it opens it,
// plays what was asked for meanwhile, closes it once nothing has sounded for the idle
// period, and ends. The GUI thread never waits for an open: an asynchronous play that
// arrives before the device is ready is handed to the keeper.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "pulse_api.h"
#include "pulse_control.h"
#include "sdl_api.h"
#include "sound_format.h"
#include "sound_output.h"
#include "wav_voice.h"

namespace sdl_output {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int BeepChannels = 7;
// A slow sound server may take a while; past this a waiting call goes on without sound.
constexpr auto OpenWaitLimit = std::chrono::seconds(3);
// How often the keeper looks whether a sound still plays.
constexpr auto MaxPoll = milliseconds(500);

struct TPlay {
  std::string Name;
  unsigned Flags = 0;
  std::optional<Clock::time_point> At;  // armed for this moment
  std::optional<TRise> Rise;            // the stream's when it was asked for
};

// Streams of one name and role are the same to the server; the volume is set apart.
inline bool SameStream(const TStreamInfo& a, const TStreamInfo& b) {
  return a.Name == b.Name && a.Role == b.Role;
}

class TSdlSoundOutput final : public TSoundOutput {
 public:
  explicit TSdlSoundOutput(TSdlSoundOptions options);
  ~TSdlSoundOutput() override;

  void PlaySound(const std::string& name, unsigned flags) override;
  void Beep(int frequency, int durationMs) override;
  void Prepare() override;
  void Shutdown() override;
  void SetStream(const TStreamInfo& stream) override;
  void PlayAt(const std::string& name, unsigned flags, TimePoint at) override;
  void Disarm(TimePoint at) override;
  void CheckAudible(QObject* context, std::function<void(TAudibility)> done) override;

 private:
  enum class TDevice { Closed, Opening, Open, Closing, Failed, NoLibrary };

  // Under Mutex: sees that the device is open or will be; false when it cannot be.
  bool RequestOpen();
  // Under Mutex: asks for the device and waits, bounded, for it. True when it is open, and
  // then the caller holds a claim that keeps it open until Release.
  bool Acquire(std::unique_lock<std::mutex>& lock);
  void Release();
  void StartKeeper();
  void Warn(const std::string& failure);
  // Under Mutex: the device could not be opened; what waited for it is let go.
  void Failed();

  void LoadLibraries();
  // On the loader's thread: waits until the device is closed and unloads the libraries
  // (some forty with their dependencies, megabytes that the next sound loads again).
  void UnloadWhenClosed();
  void Keep();
  std::string OpenDevice(const TStreamInfo& stream, int* rate);
  // On the keeper: the line to the sound server for the stream just opened, if any.
  std::unique_ptr<TPulseControl> ReachServer(const TStreamInfo& stream);
  void WaitIdle();
  void CloseDevice();
  // Under Mutex: something sounds or is armed.
  bool Sounding();

  // Under PlayMutex with the device open: starts, arms (or stops) a WAV; returns the bytes
  // of the sound started.
  uint32_t Perform(const TPlay& play);
  static void PostMix(void* self, Uint8* stream, int len);
  void Free(const TWavVoice::TChunks& chunks);
  // A free beep channel, or -1; under Mutex.
  int TakeBeepChannel();
  // Frees the tails the mixer has finished (all of them when halt); under Mutex.
  void ReapTails(bool halt);
  // Sounds a tone and returns after its duration; true when its tail still plays.
  bool SoundTone(int channel, int frequency, int durationMs, int rate,
                 const std::optional<TRise>& rise);

  const TSdlSoundOptions Options;
  // Written by the loader thread before Libraries turns true, read-only afterwards until
  // the loader unloads it again with the device closed.
  TSdlApi Api;
  TPulseApi Pulse;

  std::mutex Mutex;  // guards what follows up to PlayMutex
  std::condition_variable Changed;
  TDevice Device = TDevice::Closed;
  bool Loading = false;
  bool Libraries = false;
  bool Reopen = false;  // a caller wants the device while it is being closed
  bool Renew = false;   // the open stream is to be opened anew under Stream
  bool Warned = false;
  std::atomic<bool> Stopping = false;
  int Claims = 0;                     // callers that use the device or wait for it
  int Waiters = 0;                    // of them, those that wait
  int Calls = 0;                      // Beep calls under way
  std::optional<TPlay> Pending;       // to play once the device is open
  std::optional<TPlay> PendingArmed;  // to arm then
  Clock::time_point LastBusy, RetryAt;
  int Rate = OutputRate;
  TStreamInfo Stream;      // what the next open names
  TStreamInfo OpenStream;  // what the open device was opened as
  std::unique_ptr<TPulseControl> Control;
  std::vector<TPulseControl::TDone> Checks;  // audibility asked for before the device opened
  bool BeepBusy[BeepChannels] = {};
  // A tone whose call has returned while the mixer still plays its last buffer: its chunk
  // and samples live on until the channel is free again.
  struct TTail {
    Mix_Chunk* Chunk = nullptr;
    std::vector<int16_t> Pcm;
  };
  TTail Tails[BeepChannels];
  std::thread Loader;
  SDL_Thread* Keeper = nullptr;
  void* Alsa = nullptr;  // held while its error handler is ours
  // For the mixer's thread: the stream's latency as the server last told it, and the rate.
  std::atomic<int64_t> LatencyUs = 0;
  std::atomic<int> MixRate = OutputRate;
  // The program sets the server's buffer for an alarm's stream (the user did not); the
  // stream's buffer then asked for, 0 for the server's own.
  bool OwnLatency = false;
  int64_t BufferUs = 0;

  // Orders the WAV operations and the keeper's hand-over of a pending play; taken before
  // Mutex.
  std::mutex PlayMutex;
  TWavVoice Voice;
};

}  // namespace sdl_output
