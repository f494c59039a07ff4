// The sound output over SDL2_mixer: mixer channel 0 plays the WAV files, the other
// channels carry beep tones, so a beep sounds together with a WAV and two beeps from two
// threads never share a buffer.
#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "sound_format.h"
#include "sound_output.h"
#include "wav_synth.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int WavChannel = 0;
constexpr int BeepChannels = 7;  // mixer channels 1 … 7
// A slow sound server may take a while; past this the call goes on without sound.
constexpr auto OpenWaitLimit = std::chrono::seconds(3);
// Mix_Playing turns false when the last of a chunk is mixed, about one buffer before the
// device has played it; a tone never needs more than a few buffers past its duration.
constexpr auto DrainLimit = milliseconds(250);
constexpr double BeepAmplitude = 0.3;
constexpr int BeepFadeMs = 4;
constexpr int MinBeepHz = 20;
// Only this much of a longer tone is synthesized; the call still takes its whole duration.
constexpr int MaxSoundedBeepMs = 30000;

// alsa-lib reports a missing sound card on stderr in many lines of its own, and later
// under-runs too; the program's one warning line says all that matters. SDL loads the
// library itself, and the same copy is shared, so its error handler can be set here.
using TAlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void SetAlsaErrorHandler(void* alsa, TAlsaErrorHandler handler) {
  if (auto set =
          reinterpret_cast<int (*)(TAlsaErrorHandler)>(dlsym(alsa, "snd_lib_error_set_handler")))
    set(handler);
}

class TSdlSoundOutput final : public TSoundOutput {
 public:
  TSdlSoundOutput() {
    // An SDL thread: SDL frees what it keeps per thread when such a thread ends.
    Opener = SDL_CreateThread(
        [](void* self) {
          static_cast<TSdlSoundOutput*>(self)->OpenDevice();
          return 0;
        },
        "sndOpen", this);
    if (!Opener) OpenDevice();
  }
  ~TSdlSoundOutput() override;

  void PlaySound(const std::string& name, unsigned flags) override;
  void Beep(int frequency, int durationMs) override;

 private:
  enum class TState { Opening, Open, Silent };

  void OpenDevice();
  // Waits, bounded, for the device to be opened; true when it is open.
  bool WaitOpen(std::unique_lock<std::mutex>& lock);
  // A free beep channel, or -1; under Mutex.
  int TakeBeepChannel();
  void SoundTone(int channel, int frequency, int durationMs);

  std::mutex Mutex;
  std::condition_variable Changed;
  TState State = TState::Opening;
  std::atomic<bool> Closing = false;
  int Rate = OutputRate;
  int ActiveBeeps = 0;
  bool BeepBusy[BeepChannels] = {};
  Mix_Chunk* Wav = nullptr;  // the chunk on WavChannel; GUI thread only
  void* Alsa = nullptr;      // held while its error handler is ours
  SDL_Thread* Opener = nullptr;
};

TSdlSoundOutput::~TSdlSoundOutput() {
  {
    std::lock_guard lock(Mutex);
    Closing = true;
  }
  Changed.notify_all();  // wakes the beeps that wait out their duration
  SDL_WaitThread(Opener, nullptr);
  std::unique_lock lock(Mutex);
  Changed.wait(lock, [this] { return ActiveBeeps == 0; });
  if (State == TState::Open) {
    Mix_HaltChannel(-1);
    if (Wav) Mix_FreeChunk(Wav);
    Mix_CloseAudio();
  }
  // Nothing else in the program uses SDL; this also frees its hints and thread data.
  SDL_Quit();
  if (Alsa) {
    SetAlsaErrorHandler(Alsa, nullptr);  // the library's own handler again
    dlclose(Alsa);
  }
}

void TSdlSoundOutput::OpenDevice() {
  // SDL would otherwise take over SIGINT and SIGTERM, and the program would no longer end
  // on them.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_APP_NAME, "Dawnrook");
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (alsa) SetAlsaErrorHandler(alsa, IgnoreAlsaError);
  std::string failure;
  int rate = OutputRate;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    failure = SDL_GetError();
  } else if (Mix_OpenAudioDevice(OutputRate, AUDIO_S16SYS, OutputChannels, OutputFrames, nullptr,
                                 SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0) {
    failure = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  } else {
    Mix_QuerySpec(&rate, nullptr, nullptr);
    Mix_AllocateChannels(1 + BeepChannels);
  }
  if (!failure.empty()) {
    std::replace(failure.begin(), failure.end(), '\n', ' ');
    std::fprintf(stderr, "dawnrook: no audio output (%s), sounds are silent\n", failure.c_str());
  }
  {
    std::lock_guard lock(Mutex);
    State = failure.empty() ? TState::Open : TState::Silent;
    Rate = rate;
    Alsa = alsa;
  }
  Changed.notify_all();
}

bool TSdlSoundOutput::WaitOpen(std::unique_lock<std::mutex>& lock) {
  Changed.wait_for(lock, OpenWaitLimit,
                   [this] { return State != TState::Opening || Closing.load(); });
  return State == TState::Open && !Closing;
}

int TSdlSoundOutput::TakeBeepChannel() {
  for (int i = 0; i < BeepChannels; ++i) {
    if (!BeepBusy[i]) {
      BeepBusy[i] = true;
      return i + 1;
    }
  }
  return -1;
}

void TSdlSoundOutput::PlaySound(const std::string& name, unsigned flags) {
  {
    std::unique_lock lock(Mutex);
    // Before the device is open nothing plays, so a stop has nothing to wait for.
    if (name.empty() ? State != TState::Open || Closing : !WaitOpen(lock)) return;
  }
  if (name.empty()) {
    Mix_HaltChannel(WavChannel);
    if (Wav) Mix_FreeChunk(std::exchange(Wav, nullptr));
    return;
  }
  // Load first: a file that cannot be read or decoded leaves the playing sound alone.
  Mix_Chunk* chunk = Mix_LoadWAV(name.c_str());
  if (!chunk) return;
  const bool loop = flags & SND_LOOP;
  if (Mix_PlayChannel(WavChannel, chunk, loop ? -1 : 0) < 0) {
    Mix_FreeChunk(chunk);
    return;
  }
  // The channel now plays the new chunk, so the old one is no longer read.
  if (Mix_Chunk* old = std::exchange(Wav, chunk)) Mix_FreeChunk(old);
  if (!(flags & SND_ASYNC) && !loop) {
    // Like a beep: the sound's own length first, since the mixer is done a buffer early.
    const int64_t bytesPerSecond = int64_t{Rate} * OutputChannels * sizeof(int16_t);
    std::this_thread::sleep_for(milliseconds(chunk->alen * int64_t{1000} / bytesPerSecond));
    while (Mix_Playing(WavChannel) && !Closing) std::this_thread::sleep_for(milliseconds(5));
  }
}

void TSdlSoundOutput::Beep(int frequency, int durationMs) {
  if (durationMs <= 0) return;
  std::unique_lock lock(Mutex);
  const bool open = WaitOpen(lock);
  if (Closing) return;
  const int channel =
      open && frequency >= MinBeepHz && frequency < Rate / 2 ? TakeBeepChannel() : -1;
  if (channel < 0) {
    // Silent, but the caller's timing stays as with sound.
    Changed.wait_until(lock, Clock::now() + milliseconds(durationMs),
                       [this] { return Closing.load(); });
    return;
  }
  ++ActiveBeeps;
  lock.unlock();
  SoundTone(channel, frequency, durationMs);
  lock.lock();
  BeepBusy[channel - 1] = false;
  --ActiveBeeps;
  lock.unlock();
  Changed.notify_all();
}

void TSdlSoundOutput::SoundTone(int channel, int frequency, int durationMs) {
  const int rate = Rate;  // written once by the opener, before WaitOpen returned
  const int frames =
      static_cast<int>(int64_t{std::min(durationMs, MaxSoundedBeepMs)} * rate / 1000);
  const std::vector<float> tone =
      SineTone(rate, frequency, frames, BeepAmplitude, BeepFadeMs * rate / 1000);
  std::vector<int16_t> pcm;
  pcm.reserve(tone.size() * OutputChannels);
  for (int16_t s : ToPcm16(tone, 1.0)) pcm.insert(pcm.end(), OutputChannels, s);

  // Mix_QuickLoad_RAW does not copy: pcm must outlive the chunk on the channel.
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(pcm.data()),
                                       static_cast<Uint32>(pcm.size() * sizeof(int16_t)));
  if (chunk && Mix_PlayChannel(channel, chunk, 0) < 0) {
    Mix_FreeChunk(chunk);
    chunk = nullptr;
  }
  const auto end = Clock::now() + milliseconds(durationMs);
  {
    std::unique_lock lock(Mutex);
    Changed.wait_until(lock, end, [this] { return Closing.load(); });
  }
  if (!chunk) return;
  const auto drainEnd = Clock::now() + DrainLimit;
  while (Mix_Playing(channel) && !Closing && Clock::now() < drainEnd)
    std::this_thread::sleep_for(milliseconds(1));
  Mix_HaltChannel(channel);  // under the mixer's lock: afterwards pcm is no longer read
  Mix_FreeChunk(chunk);
}

}  // namespace

std::unique_ptr<TSoundOutput> CreateSdlSoundOutput() {
  return std::make_unique<TSdlSoundOutput>();
}

bool SoundFileExists(const std::string& path) {
  if (path.empty()) return false;
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}
