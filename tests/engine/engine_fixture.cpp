#include "engine_fixture.h"

#include <cstdlib>
#include <ctime>

const char kRingCardOnly[] =
    "[Signal]\r\nInterval=0\r\nUsePCSpeaker=0\r\n"
    "[Alarm]\r\nUseSoundCard=1\r\nSCmode=2\r\nUsePCSpeaker=0\r\n"
    "[Additional]\r\nHotKey=3088\r\n";

EngineTest::EngineTest() {
  Sound.BeepsTakeTime = false;
  MakeSoundFiles();
}

TAlarmEngine& EngineTest::Create(const std::string& config) {
  WriteConfig(config);
  return Build();
}

// Only the time of day is replaced; the date stays as Clock.Now has it.
void EngineTest::TickAt(int hour, int minute, int second) {
  Clock.Wall.reset();
  Clock.Now.wHour = hour;
  Clock.Now.wMinute = minute;
  Clock.Now.wSecond = second;
  Tick();
}

void EngineTest::TickWall(int64_t wall) {
  Clock.SetWall(wall);
  Tick();
}

void EngineTest::Awake(int seconds) {
  for (int s = 0; s < seconds; ++s) {
    // The clock moves before the tick, so Awake(1) after 07:29:59 ticks at 07:30:00.
    Clock.Pass(1);
    Tick();
  }
}

int EngineTest::Alerts() const {
  int n = 0;
  for (const auto& p : Sound.Plays()) n += p.Flags == (SND_ASYNC | SND_LOOP);
  return n;
}

bool EngineTest::AtomReleased(uint16_t atom) {
  const uint16_t probe = HotKeys.GlobalAddAtom("EngineTestProbe");
  HotKeys.GlobalDeleteAtom(probe);
  return probe == atom;
}

uint16_t EngineTest::RegisteredAtom() const {
  return HotKeys.Registered.empty() ? 0 : static_cast<uint16_t>(HotKeys.Registered.begin()->first);
}

ZoneTest::ZoneTest(const char* zone) {
  // Copied before setenv, which may overwrite the old value. SavedTz stays empty when TZ was not
  // set, so that the destructor unsets it again.
  if (const char* tz = std::getenv("TZ")) SavedTz = tz;
  setenv("TZ", zone, 1);
  tzset();
  // A zone without rules reads as UTC; the tests' zones are never UTC in July or January.
  const time_t january = 1767225600;  // 2026-01-01 00:00 UTC
  const time_t july = 1782864000;     // 2026-07-01 00:00 UTC
  tm local{};
  localtime_r(&january, &local);
  const long winter = local.tm_gmtoff;
  localtime_r(&july, &local);
  // Berlin gives 3600 in January and 7200 in July; one offset other than 0 is enough.
  Known = winter != 0 || local.tm_gmtoff != 0;
}

ZoneTest::~ZoneTest() {
  // The engine reads the zone while it goes.
  Drop();
  if (SavedTz)
    setenv("TZ", SavedTz->c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}
