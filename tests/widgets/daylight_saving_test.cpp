// The tick and the alarms across the nights the clocks change, in a zone with daylight
// saving (Europe/Berlin): the local time comes from the system's own conversion of a moment,
// stepped a second at a time. Every alarm of the night rings once: those in the spring gap at
// its first minute after it, those in the repeated autumn hour only the first time round.
#include <QLabel>
#include <QTimer>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "clock_fixture.h"

namespace {

// 2026-03-29 01:00 UTC: 02:00 CET becomes 03:00 CEST. 2026-10-25 01:00 UTC: 03:00 CEST
// becomes 02:00 CET.
constexpr time_t kSpringForward = 1774746000;
constexpr time_t kFallBack = 1792890000;

class DaylightSavingNight : public ClockTest {
 protected:
  void SetUp() override {
    if (const char* tz = std::getenv("TZ")) SavedTz = tz;
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    const TSystemTime check = LocalTimeAt(kSpringForward);
    if (check.wHour != 3) GTEST_SKIP() << "no time-zone data for Europe/Berlin";
    MakeSoundFiles();
    WriteConfig(
        "[Signal]\r\nInterval=0\r\n[Alarm]\r\nUseSoundCard=1\r\nSCmode=2\r\nUsePCSpeaker=0\r\n"
        "[Alarms]\r\nCount=5\r\n"
        "0Time=01:59\r\n0DOF=1111111\r\n1Time=02:00\r\n1DOF=1111111\r\n"
        "2Time=02:30\r\n2DOF=1111111\r\n3Time=02:59\r\n3DOF=1111111\r\n"
        "4Time=03:00\r\n4DOF=1111111\r\n");
    Create();
    Form->ClkTimer->stop();  // the test runs the tick itself
  }
  void TearDown() override {
    if (SavedTz)
      setenv("TZ", SavedTz->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

  // Ticks once a second over [from, to) and gives the time label at each alert start, with
  // the number of alarms that started it.
  void AlertsBetween(time_t from, time_t to, std::vector<std::string>* alerts) {
    Clock.SetWall(from - 1);
    for (time_t t = from; t < to; ++t) {
      Clock.Pass(1);
      ASSERT_EQ(Clock.Now.wHour, LocalTimeAt(t).wHour);  // the system's own conversion
      const size_t before = Sound.Plays().size();
      Form->ClkTimerTimer();
      if (Sound.Plays().size() > before && Form->Alerting) {
        // One ring started per alarm that fell due.
        alerts->push_back(Form->TimeLabel->text().toStdString() + " x" +
                          std::to_string(Sound.Plays().size() - before));
        Form->StopAlert();
      }
      Labels.insert(Form->TimeLabel->text().toStdString());
    }
  }

  std::optional<std::string> SavedTz;
  std::set<std::string> Labels;
};

TEST_F(DaylightSavingNight, SpringForwardRingsTheGapsAlarmsAtThreeOClock) {
  std::vector<std::string> alerts;
  AlertsBetween(kSpringForward - 2 * 60, kSpringForward + 2 * 60, &alerts);
  // The tick goes from 01:59 to 03:00; the alarms of 02:00 … 02:59 ring with the one of 03:00.
  EXPECT_EQ(alerts, (std::vector<std::string>{"01:59 x1", "03:00 x4"}));
  EXPECT_EQ(Labels, (std::set<std::string>{"01:58", "01:59", "03:00", "03:01"}));
}

TEST_F(DaylightSavingNight, FallBackRingsTheRepeatedHourOnce) {
  std::vector<std::string> alerts;
  AlertsBetween(kFallBack - 62 * 60, kFallBack + 61 * 60, &alerts);
  EXPECT_EQ(alerts,
            (std::vector<std::string>{"01:59 x1", "02:00 x1", "02:30 x1", "02:59 x1", "03:00 x1"}));
}

}  // namespace
