// The device's life: loading the libraries, the keeper that opens the device, keeps it while
// something sounds and closes it when idle, and the line to the sound server beside it.
#include <dlfcn.h>
#include <pthread.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "sdl_sound_output.h"
#include "sound_format.h"

namespace sdl_output {

namespace {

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

const char* RoleName(TStreamRole role) {
  return role == TStreamRole::Alarm ? "alarm" : "event";
}

constexpr const char* IconName = "org.dawnrook.Dawnrook";
// SDL's PulseAudio backend names the program and the stream but gives the server no role
// and no icon; libpulse adds these variables to the properties of every client it starts,
// and the server passes them on to the client's streams.
constexpr const char* PulseRoleVariable = "PULSE_PROP_media.role";
constexpr const char* PulseIconVariable = "PULSE_PROP_application.icon_name";
// An alarm's stream asks the server for a deeper buffer: SDL then mixes several of its
// small buffers per request of the server, and a ring wakes the program a fifth as often.
// Its onset is armed ahead by the latency the server tells, and a beep still starts at the
// next small buffer. libpulse reads the variable at each stream's creation and ignores an
// empty value. PipeWire's PulseAudio interface tells no latency, and its real one for such a
// buffer is well short of it: an armed ring would sound early, so there the buffer stays.
constexpr const char* PulseLatencyVariable = "PULSE_LATENCY_MSEC";
constexpr int AlarmLatencyMs = 100;

// A PipeWire daemon listens where its clients look for it.
bool PipeWireRunning() {
  const char* dir = std::getenv("PIPEWIRE_RUNTIME_DIR");
  if (!dir || !*dir) dir = std::getenv("XDG_RUNTIME_DIR");
  if (!dir || !*dir) return false;
  const char* remote = std::getenv("PIPEWIRE_REMOTE");
  struct stat st {};
  const std::string socket = std::string(dir) + "/" + (remote && *remote ? remote : "pipewire-0");
  return stat(socket.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

}  // namespace

TSdlSoundOutput::TSdlSoundOutput(TSdlSoundOptions options) : Options(std::move(options)) {
  // Every name goes into the environment now, once: a later open only changes the role's
  // value, which glibc does in place, so that other threads reading the environment never
  // see its table moved.
  setenv(PulseIconVariable, IconName, 1);
  setenv(PulseRoleVariable, RoleName(Stream.Role), 1);
  OwnLatency = !std::getenv(PulseLatencyVariable);
  if (OwnLatency) setenv(PulseLatencyVariable, "", 1);
  // SDL's PipeWire backend gives the role itself (a hint), but no icon. A user's own
  // properties stay as they are.
  setenv("PIPEWIRE_PROPS", "{ application.icon_name = org.dawnrook.Dawnrook }", 0);
}

void TSdlSoundOutput::Shutdown() {
  {
    std::lock_guard lock(Mutex);
    Stopping = true;
    Pending.reset();
    PendingArmed.reset();
    Checks.clear();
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
  Pulse.Unload();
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
  ++Waiters;
  Changed.wait_for(lock, OpenWaitLimit, [this] {
    return Stopping || Device == TDevice::Open || Device == TDevice::Failed ||
           Device == TDevice::NoLibrary || Device == TDevice::Closed;
  });
  --Waiters;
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
    Failed();
    Warn(Api.SDL_GetError());
    Changed.notify_all();
  }
}

void TSdlSoundOutput::Failed() {
  Device = TDevice::Failed;
  RetryAt = Clock::now() + Options.IdleClose;
  Reopen = Renew = false;
  Pending.reset();
  PendingArmed.reset();
  for (TPulseControl::TDone& done : std::exchange(Checks, {})) done(TAudibility::NoOutput);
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
  // Without libpulse the sounds still play; only the server cannot be asked.
  if (loaded) Pulse.Load(Options.PulseLibrary.empty() ? PulseLibraryName : Options.PulseLibrary);

  {
    std::lock_guard lock(Mutex);
    Loading = false;
    Alsa = alsa;
    if (!loaded) {
      Device = TDevice::NoLibrary;
      Pending.reset();
      PendingArmed.reset();
      for (TPulseControl::TDone& done : std::exchange(Checks, {})) done(TAudibility::NoOutput);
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
  Pulse.Unload();
}

void TSdlSoundOutput::Keep() {
  for (;;) {
    TStreamInfo stream;
    {
      std::lock_guard lock(Mutex);
      stream = Stream;
      Renew = false;
    }
    int rate = OutputRate;
    const std::string failure = OpenDevice(stream, &rate);
    if (!failure.empty()) {
      std::lock_guard lock(Mutex);
      Failed();
      Warn(failure);
      Changed.notify_all();
      return;
    }
    std::unique_ptr<TPulseControl> control = ReachServer(stream);
    {
      std::lock_guard play(PlayMutex);
      std::optional<TPlay> pending, armed;
      {
        std::lock_guard lock(Mutex);
        Rate = rate;
        Reopen = false;
        LastBusy = Clock::now();
        OpenStream = stream;
        Control = std::move(control);
        if (Control && Stream.FullVolume && !stream.FullVolume) Control->SetFullVolume();
        for (TPulseControl::TDone& done : std::exchange(Checks, {})) {
          if (Control)
            Control->Check(std::move(done));
          else
            done(TAudibility::Unknown);
        }
        if (Stopping || SameStream(Stream, stream)) {
          Device = TDevice::Open;
          pending.swap(Pending);
          armed.swap(PendingArmed);
        } else {
          // Named anew while it opened: what waits is for the stream under the new name.
          Device = TDevice::Closing;
          Renew = true;
        }
      }
      // What was asked for first sounds first: the waiting beeps go on after it.
      if (pending) Perform(*pending);
      if (armed) Perform(*armed);
      Changed.notify_all();
    }
    WaitIdle();
    std::unique_ptr<TPulseControl> done;
    {
      std::lock_guard lock(Mutex);
      done = std::move(Control);
    }
    done.reset();
    CloseDevice();
    if (Options.AfterClose) Options.AfterClose();
    std::lock_guard lock(Mutex);
    if ((!Reopen && !Renew) || Stopping) {
      Device = TDevice::Closed;
      Reopen = Renew = false;
      Pending.reset();
      PendingArmed.reset();
      for (TPulseControl::TDone& check : std::exchange(Checks, {})) check(TAudibility::Unknown);
      Changed.notify_all();
      return;
    }
    Device = TDevice::Opening;
  }
}

std::string TSdlSoundOutput::OpenDevice(const TStreamInfo& stream, int* rate) {
  // SDL would otherwise take over SIGINT and SIGTERM, and the program would no longer end
  // on them. SDL_Quit at every close forgets the hints, so they are set at every open.
  Api.SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  Api.SDL_SetHint(SDL_HINT_APP_NAME, "Dawnrook");
  Api.SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Dawnrook");
  Api.SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, stream.Name.c_str());
  Api.SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_ROLE, RoleName(stream.Role));
  setenv(PulseRoleVariable, RoleName(stream.Role), 1);
  const bool deep = OwnLatency && stream.Role == TStreamRole::Alarm && !PipeWireRunning();
  if (OwnLatency)
    setenv(PulseLatencyVariable, deep ? std::to_string(AlarmLatencyMs).c_str() : "", 1);
  BufferUs = deep ? int64_t{AlarmLatencyMs} * 1000 : 0;
  LatencyUs = 0;
  std::string failure;
  if (Api.SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    failure = Api.SDL_GetError();
  } else if (Api.Mix_OpenAudioDevice(OutputRate, AUDIO_S16SYS, OutputChannels, OutputFrames,
                                     nullptr, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0) {
    failure = Api.SDL_GetError();
  } else {
    Api.Mix_QuerySpec(rate, nullptr, nullptr);
    MixRate = *rate;
    Api.Mix_AllocateChannels(BeepChannels);
    Api.Mix_SetPostMix(PostMix, this);
    return {};
  }
  Api.SDL_Quit();
  return failure.empty() ? "unknown error" : failure;
}

std::unique_ptr<TPulseControl> TSdlSoundOutput::ReachServer(const TStreamInfo& stream) {
  if (!Pulse.Loaded()) return nullptr;
  // Only a stream that SDL gave a PulseAudio or PipeWire server can be found there.
  const char* driver = Api.SDL_GetCurrentAudioDriver();
  if (!driver || (std::strcmp(driver, "pulseaudio") != 0 && std::strcmp(driver, "pipewire") != 0))
    return nullptr;
  // When the server does not tell the latency, at least the buffer the server holds before
  // asking for the next is ahead of any sample written.
  const int64_t buffer = BufferUs ? BufferUs : int64_t{OutputFrames} * 1000000 / MixRate;
  auto control = std::make_unique<TPulseControl>(
      Pulse, [this, buffer](int64_t us) { LatencyUs = us < 0 ? buffer : us; });
  if (!control->Start()) return nullptr;
  if (stream.FullVolume) control->SetFullVolume();
  return control;
}

bool TSdlSoundOutput::Sounding() {
  return Claims > Waiters || Voice.Busy() || (Device == TDevice::Open && Api.Mix_Playing(-1) > 0);
}

void TSdlSoundOutput::WaitIdle() {
  const auto poll = std::clamp<Clock::duration>(Options.IdleClose / 4, milliseconds(10), MaxPoll);
  for (;;) {
    std::unique_lock play(PlayMutex);  // no WAV is being started meanwhile
    Free(Voice.Retired());
    std::unique_lock lock(Mutex);
    const auto now = Clock::now();
    // Named anew: closed as soon as no beep uses it (what plays gives way).
    if (Renew && Claims == Waiters) return;
    // Mix_Playing while holding Mutex is safe: the mixer's thread never takes it.
    const bool busy = Claims > 0 || (!Stopping && (Voice.Busy() || Api.Mix_Playing(-1) > 0));
    if (busy) {
      LastBusy = now;
    } else if (Stopping || now - LastBusy >= Options.IdleClose) {
      // From here callers leave the device alone: plays wait as pending, beeps for Reopen.
      Device = TDevice::Closing;
      return;
    }
    play.unlock();
    // A claim's release wakes the keeper early; a sound's end is only seen by looking.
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
  // Under the mixer's lock: afterwards the voice is no longer mixed.
  Api.Mix_SetPostMix(nullptr, nullptr);
  Free(Voice.Stop());
  Api.Mix_CloseAudio();
  // Nothing else in the program uses SDL; this also frees its hints and its thread data.
  Api.SDL_Quit();
}

void TSdlSoundOutput::PostMix(void* self, Uint8* stream, int len) {
  auto* output = static_cast<TSdlSoundOutput*>(self);
  output->Voice.Mix(stream, len, Clock::now(), output->LatencyUs, output->MixRate);
}

void TSdlSoundOutput::Free(const TWavVoice::TChunks& chunks) {
  for (Mix_Chunk* chunk : chunks) Api.Mix_FreeChunk(chunk);
}

}  // namespace sdl_output

std::unique_ptr<TSoundOutput> CreateSdlSoundOutput() {
  return CreateSdlSoundOutput(TSdlSoundOptions{});
}

std::unique_ptr<TSoundOutput> CreateSdlSoundOutput(const TSdlSoundOptions& options) {
  return std::make_unique<sdl_output::TSdlSoundOutput>(options);
}
