// The sound output over SDL2_mixer: mixer channel 0 plays the WAV files, the other
// channels carry beep tones, so a beep sounds together with a WAV and two beeps from two
// threads never share a buffer.
//
// An open device costs an SDL thread that mixes silence all day long, so the device is open
// only around sounds. A keeper thread lives exactly as long as the device: it opens it,
// plays what was asked for meanwhile, closes it once nothing has sounded for the idle
// period, and ends. The GUI thread never waits for an open: an asynchronous play that
// arrives before the device is ready is handed to the keeper.
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "memory_release.h"
#include "sdl_api.h"
#include "sound_format.h"
#include "sound_output.h"
#include "wav_synth.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The file for SDL to read, opened without blocking and only when it is a regular file: a
// pipe or a device put in its place after the caller looked must not hold the sound thread.
SDL_RWops* OpenRegularFile(const TSdlApi& api, const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  std::FILE* file = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? fdopen(fd, "rb") : nullptr;
  if (!file) {
    close(fd);
    return nullptr;
  }
  SDL_RWops* ops = api.SDL_RWFromFP(file, SDL_TRUE);
  if (!ops) std::fclose(file);
  return ops;
}

constexpr int WavChannel = 0;
constexpr int BeepChannels = 7;  // mixer channels 1 … 7
// A slow sound server may take a while; past this a waiting call goes on without sound.
constexpr auto OpenWaitLimit = std::chrono::seconds(3);
// How often the keeper looks whether a WAV still plays.
constexpr auto MaxPoll = milliseconds(500);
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

struct TPlay {
  std::string Name;
  unsigned Flags = 0;
};

class TSdlSoundOutput final : public TSoundOutput {
 public:
  explicit TSdlSoundOutput(TSdlSoundOptions options);
  ~TSdlSoundOutput() override;

  void PlaySound(const std::string& name, unsigned flags) override;
  void Beep(int frequency, int durationMs) override;
  void Prepare() override;
  void Shutdown() override;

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

  void LoadLibraries();
  // On the loader's thread: waits until the device is closed and unloads the libraries
  // (some forty with their dependencies, megabytes that the next sound loads again).
  void UnloadWhenClosed();
  void Keep();
  std::string OpenDevice(int* rate);
  void WaitIdle();
  void CloseDevice();

  // Under PlayMutex with the device open: starts (or stops) a WAV; returns the bytes of
  // the sound started.
  uint32_t Perform(const TPlay& play);
  // A free beep channel, or -1; under Mutex.
  int TakeBeepChannel();
  // Frees the tails the mixer has finished (all of them when halt); under Mutex.
  void ReapTails(bool halt);
  // Sounds a tone and returns after its duration; true when its tail still plays.
  bool SoundTone(int channel, int frequency, int durationMs, int rate);

  const TSdlSoundOptions Options;
  // Written by the loader thread before Libraries turns true, read-only afterwards until
  // the loader unloads it again with the device closed.
  TSdlApi Api;

  std::mutex Mutex;  // guards what follows up to PlayMutex
  std::condition_variable Changed;
  TDevice Device = TDevice::Closed;
  bool Loading = false;
  bool Libraries = false;
  bool Reopen = false;  // a caller wants the device while it is being closed
  bool Warned = false;
  std::atomic<bool> Stopping = false;
  int Claims = 0;  // callers that use the device or wait for it
  int Calls = 0;   // Beep calls under way
  std::optional<TPlay> Pending;
  Clock::time_point LastBusy, RetryAt;
  int Rate = OutputRate;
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

  // Orders the WAV operations and the keeper's hand-over of a pending play; taken before
  // Mutex.
  std::mutex PlayMutex;
  Mix_Chunk* Wav = nullptr;  // the chunk on WavChannel
};

TSdlSoundOutput::TSdlSoundOutput(TSdlSoundOptions options) : Options(std::move(options)) {}

void TSdlSoundOutput::Shutdown() {
  {
    std::lock_guard lock(Mutex);
    Stopping = true;
    Pending.reset();
  }
  Changed.notify_all();  // wakes the keeper and the beeps that wait out their duration
}

TSdlSoundOutput::~TSdlSoundOutput() {
  Shutdown();
  if (Loader.joinable()) Loader.join();
  SDL_Thread* keeper;
  {
    std::lock_guard lock(Mutex);
    keeper = std::exchange(Keeper, nullptr);
  }
  // The keeper closes the device, once the beeps that sound have let go of it.
  if (keeper) Api.SDL_WaitThread(keeper, nullptr);
  {
    std::unique_lock lock(Mutex);
    Changed.wait(lock, [this] { return Calls == 0 && Claims == 0; });
  }
  if (Alsa) {
    SetAlsaErrorHandler(Alsa, nullptr);  // the library's own handler again
    dlclose(Alsa);
  }
  Api.Unload();
}

bool TSdlSoundOutput::RequestOpen() {
  switch (Device) {
    case TDevice::Open:
    case TDevice::Opening:
      return true;
    case TDevice::Closing:
      Reopen = true;
      return true;
    case TDevice::NoLibrary:
      return false;
    case TDevice::Failed:
      // A device that failed may be there later (a sound server that was starting, a card
      // plugged in); trying again at most once an idle period keeps a missing one cheap.
      if (Clock::now() < RetryAt) return false;
      break;
    case TDevice::Closed:
      break;
  }
  Device = TDevice::Opening;
  if (Libraries) {
    StartKeeper();
  } else if (!Loading) {
    // Loading the libraries maps dozens of others: not on the caller's thread.
    Loading = true;
    // The previous loader has done all it does under Mutex; at most its unloading is left.
    if (Loader.joinable()) Loader.join();
    try {
      Loader = std::thread([this] { LoadLibraries(); });
    } catch (const std::system_error& e) {
      Loading = false;
      Device = TDevice::NoLibrary;
      Warn(e.what());
      return false;
    }
  }
  return true;
}

bool TSdlSoundOutput::Acquire(std::unique_lock<std::mutex>& lock) {
  if (!RequestOpen()) return false;
  ++Claims;
  Changed.wait_for(lock, OpenWaitLimit, [this] {
    return Stopping || Device == TDevice::Open || Device == TDevice::Failed ||
           Device == TDevice::NoLibrary || Device == TDevice::Closed;
  });
  if (Device == TDevice::Open && !Stopping) return true;
  Release();
  return false;
}

void TSdlSoundOutput::Release() {
  --Claims;
  LastBusy = Clock::now();
  Changed.notify_all();
}

void TSdlSoundOutput::StartKeeper() {
  // The previous keeper has said its last word under Mutex; only its return is left.
  if (Keeper) Api.SDL_WaitThread(Keeper, nullptr);
  // An SDL thread: SDL frees what it keeps per thread when such a thread ends.
  Keeper = Api.SDL_CreateThread(
      [](void* self) {
        static_cast<TSdlSoundOutput*>(self)->Keep();
        return 0;
      },
      "sndDevice", this);
  if (!Keeper) {
    Device = TDevice::Failed;
    RetryAt = Clock::now() + Options.IdleClose;
    Pending.reset();
    Warn(Api.SDL_GetError());
    Changed.notify_all();
  }
}

void TSdlSoundOutput::Warn(const std::string& failure) {
  if (std::exchange(Warned, true)) return;
  std::string text = failure.empty() ? "unknown error" : failure;
  std::replace(text.begin(), text.end(), '\n', ' ');
  std::fprintf(stderr, "dawnrook: no audio output (%s), sounds are silent\n", text.c_str());
}

void TSdlSoundOutput::LoadLibraries() {
  pthread_setname_np(pthread_self(), "sndLoad");
  std::string error;
  const bool loaded =
      Api.Load(Options.SdlLibrary.empty() ? SdlLibraryName : Options.SdlLibrary,
               Options.MixerLibrary.empty() ? MixerLibraryName : Options.MixerLibrary, &error);
  void* alsa = loaded ? dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL) : nullptr;
  if (alsa) SetAlsaErrorHandler(alsa, IgnoreAlsaError);

  {
    std::lock_guard lock(Mutex);
    Loading = false;
    Alsa = alsa;
    if (!loaded) {
      Device = TDevice::NoLibrary;
      Pending.reset();
      Warn(error);
    } else {
      Libraries = true;
      if (Stopping)
        Device = TDevice::Closed;
      else
        StartKeeper();
    }
    Changed.notify_all();
  }
  if (loaded) UnloadWhenClosed();
}

void TSdlSoundOutput::UnloadWhenClosed() {
  SDL_Thread* keeper;
  void* alsa;
  {
    std::unique_lock lock(Mutex);
    // A keeper that closed the device may be started again before this wakes: the
    // libraries stay as long as a device is open or wanted.
    Changed.wait(lock, [this] {
      return Stopping || Device == TDevice::Closed || Device == TDevice::Failed;
    });
    if (Stopping) return;  // the destructor ends the keeper and unloads
    keeper = std::exchange(Keeper, nullptr);
    alsa = std::exchange(Alsa, nullptr);
    Libraries = false;
  }
  if (keeper) Api.SDL_WaitThread(keeper, nullptr);
  if (alsa) {
    SetAlsaErrorHandler(alsa, nullptr);
    dlclose(alsa);
  }
  Api.Unload();
}

void TSdlSoundOutput::Keep() {
  for (;;) {
    int rate = OutputRate;
    const std::string failure = OpenDevice(&rate);
    if (!failure.empty()) {
      std::lock_guard lock(Mutex);
      Device = TDevice::Failed;
      RetryAt = Clock::now() + Options.IdleClose;
      Reopen = false;
      Pending.reset();
      Warn(failure);
      Changed.notify_all();
      return;
    }
    {
      std::lock_guard play(PlayMutex);
      std::optional<TPlay> pending;
      {
        std::lock_guard lock(Mutex);
        Device = TDevice::Open;
        Rate = rate;
        Reopen = false;
        LastBusy = Clock::now();
        pending.swap(Pending);
      }
      // What was asked for first sounds first: the waiting beeps go on after it.
      if (pending) Perform(*pending);
      Changed.notify_all();
    }
    WaitIdle();
    CloseDevice();
    // The mixer's buffers and the sound server's client state were freed on this thread and
    // the device's, and the sound libraries' code is no longer run: give the pages back
    // rather than keep them for hours.
    ReleaseIdleMemory();
    std::lock_guard lock(Mutex);
    if (!Reopen || Stopping) {
      Device = TDevice::Closed;
      Reopen = false;
      Pending.reset();
      Changed.notify_all();
      return;
    }
    Device = TDevice::Opening;
  }
}

std::string TSdlSoundOutput::OpenDevice(int* rate) {
  // SDL would otherwise take over SIGINT and SIGTERM, and the program would no longer end
  // on them. SDL_Quit at every close forgets the hints, so they are set at every open.
  Api.SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  Api.SDL_SetHint(SDL_HINT_APP_NAME, "Dawnrook");
  std::string failure;
  if (Api.SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    failure = Api.SDL_GetError();
  } else if (Api.Mix_OpenAudioDevice(OutputRate, AUDIO_S16SYS, OutputChannels, OutputFrames,
                                     nullptr, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0) {
    failure = Api.SDL_GetError();
  } else {
    Api.Mix_QuerySpec(rate, nullptr, nullptr);
    Api.Mix_AllocateChannels(1 + BeepChannels);
    return {};
  }
  Api.SDL_Quit();
  return failure.empty() ? "unknown error" : failure;
}

void TSdlSoundOutput::WaitIdle() {
  const auto poll = std::clamp<Clock::duration>(Options.IdleClose / 4, milliseconds(10), MaxPoll);
  for (;;) {
    std::unique_lock play(PlayMutex);  // no WAV is being started meanwhile
    std::unique_lock lock(Mutex);
    const auto now = Clock::now();
    // Mix_Playing while holding Mutex is safe: the mixer's thread never takes it.
    const bool busy = Claims > 0 || (!Stopping && Api.Mix_Playing(-1) > 0);
    if (busy) {
      LastBusy = now;
    } else if (Stopping || now - LastBusy >= Options.IdleClose) {
      // From here callers leave the device alone: plays wait as pending, beeps for Reopen.
      Device = TDevice::Closing;
      return;
    }
    play.unlock();
    // A claim's release wakes the keeper early; a WAV's end is only seen by looking.
    Changed.wait_until(lock, busy ? now + poll : LastBusy + Options.IdleClose);
  }
}

void TSdlSoundOutput::CloseDevice() {
  std::lock_guard play(PlayMutex);
  Api.Mix_HaltChannel(-1);
  {
    std::lock_guard lock(Mutex);
    ReapTails(true);
  }
  if (Wav) Api.Mix_FreeChunk(std::exchange(Wav, nullptr));
  Api.Mix_CloseAudio();
  // Nothing else in the program uses SDL; this also frees its hints and its thread data.
  Api.SDL_Quit();
}

uint32_t TSdlSoundOutput::Perform(const TPlay& play) {
  if (play.Name.empty()) {
    Api.Mix_HaltChannel(WavChannel);
    if (Wav) Api.Mix_FreeChunk(std::exchange(Wav, nullptr));
    return 0;
  }
  // Load first: a file that cannot be read or decoded leaves the playing sound alone.
  SDL_RWops* file = OpenRegularFile(Api, play.Name);
  if (!file) return 0;
  Mix_Chunk* chunk = Api.Mix_LoadWAV_RW(file, 1);
  if (!chunk) return 0;
  const bool loop = play.Flags & SND_LOOP;
  if (Api.Mix_PlayChannel(WavChannel, chunk, loop ? -1 : 0) < 0) {
    Api.Mix_FreeChunk(chunk);
    return 0;
  }
  // The channel now plays the new chunk, so the old one is no longer read.
  if (Mix_Chunk* old = std::exchange(Wav, chunk)) Api.Mix_FreeChunk(old);
  return chunk->alen;
}

void TSdlSoundOutput::PlaySound(const std::string& name, unsigned flags) {
  // A file that is not there leaves the playing sound alone and needs no device.
  if (!name.empty() && !SoundFileExists(name)) return;
  const bool wait = !name.empty() && !(flags & (SND_ASYNC | SND_LOOP));
  std::unique_lock lock(Mutex);
  if (Stopping) return;
  int rate = Rate;
  if (wait) {
    if (!Acquire(lock)) return;
    rate = Rate;
  } else if (Device == TDevice::Open) {
    ++Claims;
  } else {
    // Nothing plays before the device is open, so a stop only drops what waits for it.
    if (name.empty())
      Pending.reset();
    else if (RequestOpen())
      Pending = TPlay{name, flags};
    return;
  }
  lock.unlock();
  uint32_t bytes;
  {
    std::lock_guard play(PlayMutex);
    bytes = Perform({name, flags});
  }
  if (wait && bytes) {
    // Like a beep: the sound's own length first, since the mixer is done a buffer early.
    const int64_t bytesPerSecond = int64_t{rate} * OutputChannels * sizeof(int16_t);
    std::this_thread::sleep_for(milliseconds(bytes * int64_t{1000} / bytesPerSecond));
    while (Api.Mix_Playing(WavChannel) && !Stopping) std::this_thread::sleep_for(milliseconds(5));
  }
  lock.lock();
  Release();
}

void TSdlSoundOutput::Prepare() {
  std::lock_guard lock(Mutex);
  if (Stopping) return;
  // The idle period runs from now, so the device is still open when the sound comes.
  LastBusy = std::max(LastBusy, Clock::now());
  if (RequestOpen()) Changed.notify_all();
}

void TSdlSoundOutput::ReapTails(bool halt) {
  for (int i = 0; i < BeepChannels; ++i) {
    TTail& tail = Tails[i];
    if (!tail.Chunk || (!halt && Api.Mix_Playing(i + 1))) continue;
    Api.Mix_HaltChannel(i + 1);  // under the mixer's lock: afterwards Pcm is no longer read
    Api.Mix_FreeChunk(std::exchange(tail.Chunk, nullptr));
    tail.Pcm = {};
    BeepBusy[i] = false;
  }
}

int TSdlSoundOutput::TakeBeepChannel() {
  ReapTails(false);
  for (int i = 0; i < BeepChannels; ++i) {
    if (!BeepBusy[i]) {
      BeepBusy[i] = true;
      return i + 1;
    }
  }
  return -1;
}

void TSdlSoundOutput::Beep(int frequency, int durationMs) {
  if (durationMs <= 0) return;
  std::unique_lock lock(Mutex);
  if (Stopping) return;
  ++Calls;
  int channel = -1;
  // Before the device is open its rate is unknown; the one asked for decides whether a
  // tone is worth opening it for.
  if (frequency >= MinBeepHz && frequency < OutputRate / 2 && Acquire(lock)) {
    if (frequency < Rate / 2) channel = TakeBeepChannel();
    if (channel < 0) Release();
  }
  if (channel < 0) {
    // Silent, but the caller's timing stays as with sound.
    Changed.wait_until(lock, Clock::now() + milliseconds(durationMs),
                       [this] { return Stopping.load(); });
  } else {
    const int rate = Rate;
    lock.unlock();
    const bool tail = SoundTone(channel, frequency, durationMs, rate);
    lock.lock();
    if (!tail) BeepBusy[channel - 1] = false;
    Release();
  }
  --Calls;
  Changed.notify_all();
}

bool TSdlSoundOutput::SoundTone(int channel, int frequency, int durationMs, int rate) {
  const int frames =
      static_cast<int>(int64_t{std::min(durationMs, MaxSoundedBeepMs)} * rate / 1000);
  const std::vector<float> tone =
      SineTone(rate, frequency, frames, BeepAmplitude, BeepFadeMs * rate / 1000);
  std::vector<int16_t> pcm;
  pcm.reserve(tone.size() * OutputChannels);
  for (int16_t s : ToPcm16(tone, 1.0)) pcm.insert(pcm.end(), OutputChannels, s);

  // Mix_QuickLoad_RAW does not copy: pcm must outlive the chunk on the channel.
  Mix_Chunk* chunk = Api.Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(pcm.data()),
                                           static_cast<Uint32>(pcm.size() * sizeof(int16_t)));
  if (chunk && Api.Mix_PlayChannel(channel, chunk, 0) < 0) {
    Api.Mix_FreeChunk(chunk);
    chunk = nullptr;
  }
  // The call takes the tone's duration and no more. The mixer starts the tone at its next
  // buffer and so finishes it up to a buffer later; waiting for that would stretch every
  // tone of a melody (155 ms steps became 163 ms). The tail plays on, and its chunk is freed
  // once the channel is done with it.
  std::unique_lock lock(Mutex);
  Changed.wait_until(lock, Clock::now() + milliseconds(durationMs),
                     [this] { return Stopping.load(); });
  if (!chunk) return false;
  if (!Stopping && Api.Mix_Playing(channel)) {
    Tails[channel - 1] = {chunk, std::move(pcm)};
    return true;
  }
  Api.Mix_HaltChannel(channel);  // under the mixer's lock: afterwards pcm is no longer read
  Api.Mix_FreeChunk(chunk);
  return false;
}

}  // namespace

std::unique_ptr<TSoundOutput> CreateSdlSoundOutput() {
  return CreateSdlSoundOutput(TSdlSoundOptions{});
}

std::unique_ptr<TSoundOutput> CreateSdlSoundOutput(const TSdlSoundOptions& options) {
  return std::make_unique<TSdlSoundOutput>(options);
}
