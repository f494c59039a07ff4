// The engine tests' fixture: the shared store, engine and fakes over a config.cfg in a folder
// of their own, with helpers to tick at the fake clock's time. The engine is not started: the
// tests run its tick, and its parts' timers' work, themselves.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine_rig.h"

// No signal, the alarm ringing through the sound card only (ring_2.wav, so an alert shows as
// one looped play) and Ctrl + Alt + X as the alarm-off hot key.
extern const char kRingCardOnly[];

class EngineTest : public testing::Test, protected TEngineRig {
 protected:
  EngineTest();

  // Writes config.cfg, loads it into the store and makes the engine.
  TAlarmEngine& Create(const std::string& config = kRingCardOnly);
  std::string SoundDir() const { return Folder(); }
  std::string SoundFile(const std::string& name) const { return Path(name); }

  // The parts.
  TAlert& Ringer() { return Engine->Alert(); }
  const TFace& Shown() { return Engine->Face().Face(); }
  TCountdowns& Timers() { return Engine->Countdowns(); }
  // The earliest pending snooze's "HH:MM", "" when none is pending.
  std::string SnoozedUntil() {
    const auto untils = Engine->Schedule().SnoozedUntil();
    return untils.empty() ? std::string() : untils.front();
  }
  // The tooltip without its line of what rings next, for tests of its other lines.
  std::string ToolTipBesideNext() {
    std::string tip = Ringer().ToolTip();
    const size_t next = tip.find("\nNext: ");
    if (next != std::string::npos) tip.erase(next, tip.find('\n', next + 1) - next);
    return tip;
  }
  // The alert the program rings for one alarm, as the tick starts it.
  void Ring(const std::string& name = "Wake", const std::string& time = "07:30", int late = 0) {
    Ringer().StartAlert({Occurrence(name, time, late)});
  }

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
