// What the dialog needs of the clock widget, and nothing more: the dialog builds and is
// tested without the widget's class.
#pragma once

#include <cstdint>
#include <string>

struct THotKeyRec;
class TSoundOutput;

class TClockSeam {
 public:
  virtual void StartAlert() = 0;
  virtual void StopAlert() = 0;
  // A countdown ran out: it rings like an alarm, under the timer's name.
  virtual void StartTimerAlert(const std::string& name) = 0;
  virtual void StartMelody(int index, bool once) = 0;
  virtual void ReleaseAlertHotKey() = 0;
  // The alarm-off combination; the hot-key field edits it in place.
  virtual THotKeyRec& AlertHotKeyRec() = 0;
  // Takes over the dialog's display flags, OSD switch and translucency.
  virtual void ApplyDisplaySettings() = 0;
  // The next tick comes at once instead of at the next whole second.
  virtual void TickNow() = 0;
  virtual TSoundOutput* Sound() const = 0;
  // The folder of the built-in sound files.
  virtual std::string SoundDir() const = 0;
  // The settings file a save writes; its folder is made first where the program owns it.
  virtual std::string WritableConfigPath() const = 0;
  // Milliseconds that go on counting while the machine sleeps.
  virtual int64_t ReadMonotonicMs() const = 0;

 protected:
  ~TClockSeam() = default;
};
