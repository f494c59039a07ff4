/*
 * Builds an alarm engine for a test from config text and fakes, then moves it by hand. Create
 * writes the text to config.cfg, loads it into the store and makes the engine over that store, so
 * it has to come before any tick. The tick helpers set the fake clock first and then tick; results
 * are read back from what the fakes recorded. ZoneTest changes TZ for the whole process while a
 * test runs.
 */
#include "engine_fixture.h"

#include <QFile>

#include <cstdlib>
#include <ctime>

const char kRingCardOnly[] =
    "[Signal]\r\nInterval=0\r\nUsePCSpeaker=0\r\n"
    "[Alarm]\r\nUseSoundCard=1\r\nSCmode=2\r\nUsePCSpeaker=0\r\n"
    "[Additional]\r\nHotKey=3088\r\n";

// Each key starts with the alarm's index from 0: {"Wake", "07:30"} alone gives Count=1,
// 0Caption=Wake, 0Time=07:30, 0DOF=1111111 and 0Enabled=1.
std::string AlarmsText(const std::vector<TTestAlarm>& alarms) {
  std::string text = "[Alarms]\r\nCount=" + std::to_string(alarms.size()) + "\r\n";
  for (size_t n = 0; n < alarms.size(); ++n) {
    const std::string k = std::to_string(n);
    const TTestAlarm& a = alarms[n];
    text += k + "Caption=" + a.Name + "\r\n" + k + "Time=" + a.Time + "\r\n" + k + "DOF=" + a.Mask +
            "\r\n" + k + "Enabled=" + (a.Enabled ? "1" : "0") + "\r\n";
  }
  return text;
}

EngineTest::EngineTest() {
  // Monday 14 December 2026, 07:29:55.
  Clock.Set(2026, 12, 14, 7, 29, 55);
  Sound.BeepsTakeTime = false;
  // Empty files: the recording sound output never opens them.
  for (const char* kind : {"ring_", "signal_"}) {
    for (int i = 0; i < 4; ++i) {
      QFile file(Dir.filePath(QStringLiteral("%1%2.wav").arg(QLatin1String(kind)).arg(i)));
      EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    }
  }
}

EngineTest::~EngineTest() {
  Engine.reset();
  Store.reset();
}

void EngineTest::WriteConfig(const std::string& text) {
  QFile file(Dir.filePath(QStringLiteral("config.cfg")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(text.data(), static_cast<qint64>(text.size()));
}

std::string EngineTest::ReadConfig() const {
  QFile file(Dir.filePath(QStringLiteral("config.cfg")));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll().toStdString();
}

std::string EngineTest::SoundDir() const {
  return Dir.path().toStdString() + "/";
}

TAlarmEngine& EngineTest::Create(const std::string& config) {
  // On a second call the old engine has to go before the store it was built over is replaced.
  Engine.reset();
  WriteConfig(config);
  Store =
      std::make_unique<TSettingsStore>(Dir.filePath(QStringLiteral("config.cfg")).toStdString());
  Store->Load();
  TClockDeps deps;
  deps.Sound = &Sound;
  deps.HotKeys = &HotKeys;
  deps.Notifier = &Notifier;
  deps.LocalTime = Clock.Source();
  deps.Wall = Clock.WallSource();
  deps.Monotonic = Clock.MonoSource();
  deps.SoundDir = SoundDir();
  Engine = std::make_unique<TAlarmEngine>(*Store, deps);
  Engine->ApplyDisplaySettings();
  return *Engine;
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

// The base destructor resets the engine too, but only after this body has put TZ back.
ZoneTest::~ZoneTest() {
  // The engine reads the zone while it goes.
  Engine.reset();
  if (SavedTz)
    setenv("TZ", SavedTz->c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}
