// The program's sound card: one WAV channel (a new play replaces the sound that plays)
// and synthesized beep tones that sound together with it.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QObject;

constexpr unsigned SND_SYNC = 0x0000;
constexpr unsigned SND_ASYNC = 0x0001;
constexpr unsigned SND_LOOP = 0x0008;

// What the sound server's mixer shows for the program's stream.
enum class TStreamRole {
  Event,  // the timed signal, previews: media.role "event"
  Alarm,  // alarms and countdowns: media.role "alarm"
};

// An alert that starts quietly: its sounds are scaled by a gain of the program's own (not the
// server's volume) that rises in a straight line from Level at Start to full at Start + Over,
// by the moment each sample is heard, so no step can be heard.
struct TRise {
  std::chrono::steady_clock::time_point Start;
  std::chrono::milliseconds Over{0};
  double Level = 1.0;  // 0 … 1
  double GainAt(std::chrono::steady_clock::time_point heard) const;
  bool operator==(const TRise&) const = default;
};

struct TStreamInfo {
  std::string Name = "Dawnrook";  // media name: "Alarm: Wake", "Timer 1", "Signal"
  TStreamRole Role = TStreamRole::Event;
  // An alert starts: the stream's own volume is set to full and unmuted, whatever the
  // server remembered from an earlier stream. The output's (the sink's) volume and mute
  // are never touched.
  bool FullVolume = false;
  // The sounds that start on the stream (a WAV, a beep) rise so; a WAV keeps the rise it
  // started with. Naming another stream, or this one without a rise, ends it for what follows.
  std::optional<TRise> Rise;

  bool operator==(const TStreamInfo&) const = default;
};

// Whether the sound of an alert can be heard, as far as the sound server tells.
enum class TAudibility {
  Audible,
  Unknown,     // no sound server to ask (a plain ALSA device, a file), or it did not answer
  Muted,       // the output the stream plays on is muted
  ZeroVolume,  // the output's volume is 0 %
  NoOutput,    // no audio device, or the server has no output for the stream
};

// The words for an alert that cannot be heard ("Sound is muted: Wake rings silently"); empty
// when it can be heard or nothing is known.
std::string SilentAlertText(TAudibility audibility, const std::string& alertName);

class TSoundOutput {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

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

  // Names the stream of the sounds that follow. A stream open under another name or role is
  // opened anew before the next sound: at once when nothing sounds, and also when an alarm
  // takes over from an event; otherwise (an event during an alarm) the sound joins the open
  // stream. With FullVolume the stream's own volume is set full now if it is open, else as
  // soon as it is. GUI thread.
  virtual void SetStream(const TStreamInfo&) {}
  // The sound of name with flags is due at `at`: the device is opened as by Prepare, the
  // file decoded, and the sound started by itself so that its first sample is played at `at`
  // by the latency the sound server tells for the stream (one device buffer when it tells
  // none). What plays goes on until then. Asked again with the same arguments, before or
  // after `at`, nothing changes: the sound plays, or goes on as it plays; asked once `at` has
  // passed for a sound not armed so, it plays at once. Any other play replaces it. GUI thread.
  // (An output that cannot arm a sound only prepares, and plays it once `at` has passed.)
  virtual void PlayAt(const std::string& name, unsigned flags, TimePoint at) {
    if (at <= std::chrono::steady_clock::now())
      PlaySound(name, flags);
    else
      Prepare();
  }
  // The sound armed for `at` is no longer due (the alarm was switched off meanwhile): it is
  // dropped, whether it waits or has begun. Any other sound goes on. GUI thread.
  virtual void Disarm(TimePoint at) { (void)at; }
  // Asks the sound server whether the sound of the current or coming stream can be heard
  // (opening the device as Prepare does); done is called once, on the application's (GUI)
  // thread, and never if context is gone first. Never waits: the answer comes when the
  // stream is on the server (NoOutput once the device has failed to open). GUI thread.
  virtual void CheckAudible(QObject* context, std::function<void(TAudibility)> done);
};

// The real output over SDL2_mixer, loaded at run time. The audio device is opened on a
// background thread at the first sound (a file that exists, or an audible beep) and closed
// again once nothing has sounded for a while, so an idle program keeps no audio thread.
// Prepare opens it ahead and counts the idle period from then.
// Without the libraries or a device the program runs silent after one warning on stderr,
// and Beep still takes its duration.
// On a PulseAudio or PipeWire server (through its PulseAudio interface) the stream carries
// the program's name and icon and the stream's name and role; its volume and the output's
// state are reached through libpulse, also loaded at run time.
std::unique_ptr<TSoundOutput> CreateSdlSoundOutput();

struct TSdlSoundOptions {
  // How long the device stays open after the last WAV and beep have ended.
  std::chrono::milliseconds IdleClose{10000};
  // What to load; empty names mean the system's SDL2, SDL2_mixer and libpulse.
  std::string SdlLibrary;
  std::string MixerLibrary;
  std::string PulseLibrary;
  // Run on the output's own thread each time the device has closed: the mixer's buffers and
  // the sound server's client state are freed then, and the program may give the pages back.
  std::function<void()> AfterClose;
};
std::unique_ptr<TSoundOutput> CreateSdlSoundOutput(const TSdlSoundOptions& options);

// A file-existence test on a full path: false for an empty path or a directory.
bool SoundFileExists(const std::string& path);
