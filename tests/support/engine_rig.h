// A settings store and an alarm engine over a config.cfg in a folder of their own, with the
// fake clock, sound output, hot keys and notifier: what the engine, state and view tests build
// on. The engine is not started unless asked: tests run its tick at the fake clock's time.
#pragma once

#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

#include "alarm_engine.h"
#include "clock_watch.h"
#include "fakes.h"
#include "settings_store.h"

// One alarm of the list, for AlarmsText.
struct TTestAlarm {
  std::string Name;
  std::string Time;
  std::string Mask = "1111111";
  bool Enabled = true;
};

// The [Alarms] section of config.cfg for these alarms.
std::string AlarmsText(const std::vector<TTestAlarm>& alarms);

// An alarm's occurrence as the alert rings it.
TRinging Occurrence(const std::string& name, const std::string& time = "07:30", int late = 0);

class TEngineRig {
 public:
  // The clock at Monday 14 December 2026, 07:29:55.
  TEngineRig();
  ~TEngineRig();

  std::string Path(const std::string& name) const;
  // The folder, with a trailing slash.
  std::string Folder() const { return Path(""); }
  void WriteConfig(const std::string& text);
  std::string ReadConfig() const;
  // Empty ring_*.wav and signal_*.wav: the recording sound output never opens them.
  void MakeSoundFiles();

  // Loads config.cfg into a new store and makes a new engine on it, with the state file at
  // StateFile (none when empty).
  TAlarmEngine& Build();
  // The program's end: the engine, then the store.
  void Drop();

  QTemporaryDir Dir;
  TFakeClock Clock;
  TRecordingSound Sound;
  TRecordingHotKeys HotKeys;
  TRecordingNotifier Notifier;
  // Its OnChange is what the platform calls on a step of the clock or a resume.
  TClockWatch Watch;
  std::string StateFile;
  std::unique_ptr<TSettingsStore> Store;
  std::unique_ptr<TAlarmEngine> Engine;
};
