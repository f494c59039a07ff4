// An alarm engine and its settings store over a config.cfg in a temporary folder, with the
// fake clock, sound output, hot keys and notifier. The engine is not started: the tests run
// its timers' work themselves at the fake clock's time.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "alarm_engine.h"
#include "fakes.h"
#include "settings_store.h"

// The recording sound output that also tells which tone sounds now.
class TTestSound : public TRecordingSound {
 public:
  void Beep(int frequency, int durationMs) override {
    Sounding = durationMs;
    TRecordingSound::Beep(frequency, durationMs);
    Sounding = 0;
  }
  // The asked duration of the tone that sounds now, 0 when none does.
  std::atomic<int> Sounding{0};
};

// One alarm of the list, for AlarmsText.
struct TTestAlarm {
  std::string Name;
  std::string Time;
  std::string Mask = "1111111";
  bool Enabled = true;
};

// The [Alarms] section of config.cfg for these alarms.
std::string AlarmsText(const std::vector<TTestAlarm>& alarms);

// No signal, the alarm ringing through the sound card only (ring_2.wav, so an alert shows as
// one looped play) and Ctrl + Alt + X as the alarm-off hot key.
extern const char kRingCardOnly[];

class EngineTest : public testing::Test {
 protected:
  EngineTest();
  ~EngineTest() override;

  void WriteConfig(const std::string& text);
  std::string ReadConfig() const;
  // Writes config.cfg, loads it into the store and makes the engine.
  TAlarmEngine& Create(const std::string& config = kRingCardOnly);

  // The built-in sound files' folder and one of them.
  std::string SoundDir() const;
  std::string SoundFile(const std::string& name) const { return SoundDir() + name; }

  // One run of the tick at the fake clock's time; at a local time of the same day; at a
  // wall time.
  void Tick() { Engine->ClkTimerTimer(); }
  void TickAt(int hour, int minute, int second);
  void TickWall(int64_t wall);
  // Ticks every second for the given span while awake.
  void Awake(int seconds);
  // Asleep: wall and monotonic time both move on, no tick meanwhile.
  void Suspend(int64_t seconds) { Clock.Pass(seconds); }

  // Alerts started so far: each starts the ring in a loop.
  int Alerts() const;
  // Whether the atom's last reference is gone: a new name then gets the lowest free atom,
  // which is the one the alert held.
  bool AtomReleased(uint16_t atom);
  // The atom the alert's hot key is registered under, 0 when none is.
  uint16_t RegisteredAtom() const;

  QTemporaryDir Dir;
  TTestSound Sound;
  TRecordingHotKeys HotKeys;
  TFakeClock Clock;
  TRecordingNotifier Notifier;
  std::unique_ptr<TSettingsStore> Store;
  std::unique_ptr<TAlarmEngine> Engine;
};

// The same in another time zone, put back afterwards.
class ZoneTest : public EngineTest {
 protected:
  explicit ZoneTest(const char* zone);
  ~ZoneTest() override;
  // Whether the zone's rules are installed.
  bool ZoneKnown() const { return Known; }

 private:
  std::optional<std::string> SavedTz;
  bool Known = false;
};
