// What the program asks of the device: WAV plays, plays due at a moment, the stream's name,
// and whether it can be heard.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <thread>

#include "sdl_sound_output.h"
#include "sound_format.h"

namespace sdl_output {

namespace {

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

// done, called on the application's thread while context lives (any time without a context;
// directly, on the output's own thread, when there is no application object, as in a tool
// without an event loop).
TPulseControl::TDone Deliver(QObject* context, std::function<void(TAudibility)> done) {
  QPointer<QObject> guard(context);
  const bool guarded = context != nullptr;
  return [guard, guarded, done = std::move(done)](TAudibility audibility) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
      done(audibility);
      return;
    }
    QMetaObject::invokeMethod(
        app,
        [guard, guarded, done, audibility] {
          if (!guarded || guard) done(audibility);
        },
        Qt::QueuedConnection);
  };
}

}  // namespace

uint32_t TSdlSoundOutput::Perform(const TPlay& play) {
  if (play.Name.empty()) {
    Free(Voice.Stop());
    return 0;
  }
  // The same sound armed again for the same moment: it is ready.
  if (play.At && Voice.ArmedAs(play.Name, play.Flags, *play.At, play.Rise)) return 0;
  // Load first: a file that cannot be read or decoded leaves the playing sound alone.
  SDL_RWops* file = OpenRegularFile(Api, play.Name);
  if (!file) return 0;
  Mix_Chunk* chunk = Api.Mix_LoadWAV_RW(file, 1);
  if (!chunk) return 0;
  const bool loop = play.Flags & SND_LOOP;
  const uint32_t bytes = chunk->alen;
  if (play.At) {
    Free(Voice.Arm(chunk, loop, *play.At, play.Name, play.Flags, play.Rise));
  } else {
    Free(Voice.Start(chunk, loop, play.Name, play.Flags, play.Rise));
  }
  return bytes;
}

void TSdlSoundOutput::PlaySound(const std::string& name, unsigned flags) {
  // A file that is not there leaves the playing sound alone and needs no device.
  if (!name.empty() && !SoundFileExists(name)) return;
  const bool wait = !name.empty() && !(flags & (SND_ASYNC | SND_LOOP));
  std::unique_lock lock(Mutex);
  if (Stopping) return;
  const std::optional<TRise> rise = Stream.Rise;
  int rate = Rate;
  if (wait) {
    if (!Acquire(lock)) return;
    rate = Rate;
  } else if (Device == TDevice::Open) {
    ++Claims;
  } else {
    // Nothing plays before the device is open, so a stop only drops what waits for it.
    if (name.empty()) {
      Pending.reset();
      PendingArmed.reset();
    } else if (RequestOpen()) {
      Pending = TPlay{name, flags, {}, rise};
      PendingArmed.reset();
    }
    return;
  }
  lock.unlock();
  uint32_t bytes = 0;
  {
    std::lock_guard play(PlayMutex);
    bytes = Perform({name, flags, {}, rise});
  }
  if (wait && bytes) {
    // The sound's own length first, then until the mixer has taken its last sample.
    const int64_t bytesPerSecond = int64_t{rate} * OutputChannels * sizeof(int16_t);
    std::this_thread::sleep_for(milliseconds(bytes * int64_t{1000} / bytesPerSecond));
    while (Voice.Busy() && !Stopping) std::this_thread::sleep_for(milliseconds(5));
  }
  lock.lock();
  Release();
}

void TSdlSoundOutput::PlayAt(const std::string& name, unsigned flags, TimePoint at) {
  if (name.empty() || !SoundFileExists(name)) {
    Prepare();
    return;
  }
  std::unique_lock lock(Mutex);
  if (Stopping) return;
  LastBusy = std::max(LastBusy, Clock::now());
  const std::optional<TRise> rise = Stream.Rise;
  if (Device == TDevice::Open) {
    ++Claims;
    // The control lives as long as the device, which the claim keeps open.
    TPulseControl* control = Control.get();
    lock.unlock();
    {
      std::lock_guard play(PlayMutex);
      Perform({name, flags, at, rise});
    }
    if (control) control->RefreshLatency();
    lock.lock();
    Release();
  } else if (RequestOpen()) {
    if (!PendingArmed || PendingArmed->At != at || PendingArmed->Name != name ||
        PendingArmed->Flags != flags || PendingArmed->Rise != rise)
      PendingArmed = TPlay{name, flags, at, rise};
    Changed.notify_all();
  }
}

void TSdlSoundOutput::Disarm(TimePoint at) {
  std::unique_lock lock(Mutex);
  if (Stopping) return;
  if (PendingArmed && PendingArmed->At == at) PendingArmed.reset();
  if (Device != TDevice::Open) return;
  ++Claims;
  lock.unlock();
  {
    std::lock_guard play(PlayMutex);
    Free(Voice.Disarm(at));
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

void TSdlSoundOutput::SetStream(const TStreamInfo& stream) {
  std::lock_guard lock(Mutex);
  if (Stopping) return;
  const bool takeover = stream.Role == TStreamRole::Alarm && OpenStream.Role == TStreamRole::Event;
  Stream = stream;
  if (Device != TDevice::Open) return;  // an open to come takes the new name
  if (!SameStream(stream, OpenStream) && (takeover || !Sounding())) {
    // From here plays wait for the stream under its new name.
    Device = TDevice::Closing;
    Renew = true;
    Changed.notify_all();
    return;
  }
  if (stream.FullVolume && Control) Control->SetFullVolume();
}

void TSdlSoundOutput::CheckAudible(QObject* context, std::function<void(TAudibility)> done) {
  if (!done) return;
  TPulseControl::TDone deliver = Deliver(context, std::move(done));
  std::lock_guard lock(Mutex);
  if (Stopping) return;
  if (Device == TDevice::Open) {
    if (Control)
      Control->Check(std::move(deliver));
    else
      deliver(TAudibility::Unknown);  // a device that is no sound server's
  } else if (RequestOpen()) {
    Checks.push_back(std::move(deliver));
    Changed.notify_all();
  } else {
    deliver(TAudibility::NoOutput);
  }
}

}  // namespace sdl_output
