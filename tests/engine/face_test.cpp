// What the clock face shows after each tick: the hands' time, the labels the display settings
// allow, the quarter-minute picture, and the display settings taken only when applied.
#include <QSignalSpy>
#include <QTest>

#include "engine_fixture.h"

namespace {

class Face : public EngineTest {};

TEST_F(Face, ShowsTheTimeTheDateAndTheWeekday) {
  Create();
  QSignalSpy faces(&Engine->Face(), &TClockFace::Changed);
  QSignalSpy ticks(&Engine->Face(), &TClockFace::Ticked);
  Clock.Set(2026, 12, 5, 7, 5, 30);  // a Saturday
  Tick();
  EXPECT_EQ(Shown().Hour, 7);
  EXPECT_EQ(Shown().Minute, 5);
  EXPECT_EQ(Shown().TimeText, "07:05");
  EXPECT_EQ(Shown().DateText, " 5");
  EXPECT_EQ(Shown().DayText, "SA");
  Clock.Set(2026, 12, 14, 23, 59, 0);
  Tick();
  EXPECT_EQ(Shown().Hour, 23);
  EXPECT_EQ(Shown().Minute, 59);
  EXPECT_EQ(Shown().TimeText, "23:59");
  EXPECT_EQ(Shown().DateText, "14");
  EXPECT_EQ(Shown().DayText, "MO");
  // Set back an hour, the face follows.
  TickAt(22, 59, 1);
  EXPECT_EQ(Shown().Hour, 22);
  EXPECT_EQ(Shown().TimeText, "22:59");
  EXPECT_EQ(ticks.count(), 3);
  EXPECT_GE(faces.count(), 3);
}

TEST_F(Face, TheDisplaySettingsDecideWhatShows) {
  struct TCase {
    const char* Osd;  // [OSD] of config.cfg
    bool Time, Date, Day, Quarter;
  };
  // A flag left out of a row keeps its default: the third row names neither ShowDigitalTime nor
  // DayOfWeek, and both labels show.
  const TCase cases[] = {
      {"", true, true, true, false},  // the defaults
      {"ShowDigitalTime=0\r\nDayOfDate=1\r\nDayOfWeek=0\r\n", false, true, false, false},
      {"DayOfDate=0\r\nSeconds=1\r\n", true, false, true, true},
      {"ShowDigitalTime=0\r\nDayOfDate=0\r\nDayOfWeek=0\r\n", false, false, false, false},
      // The display switched off hides everything, whatever else is on.
      {"Enable=0\r\nSeconds=1\r\n", false, false, false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Osd);
    Create(std::string("[OSD]\r\n") + c.Osd);
    Tick();
    EXPECT_EQ(Shown().TimeShown, c.Time);
    EXPECT_EQ(Shown().DateShown, c.Date);
    EXPECT_EQ(Shown().DayShown, c.Day);
    EXPECT_EQ(Shown().QuarterShown, c.Quarter);
    // The config has no [Alarms] section, so no row may show the mark.
    EXPECT_FALSE(Shown().AlarmMarkShown);
    // Only the last row holds Enable=0, so only there is the display expected to be off.
    EXPECT_EQ(Shown().OsdEnabled, std::string(c.Osd).find("Enable=0") == std::string::npos);
  }
}

TEST_F(Face, TheQuarterPictureFollowsTheSecond) {
  Create("[OSD]\r\nSeconds=1\r\n");
  // The quarter is the second divided by 15, rounded down: 14 gives 0, 15 gives 1, 44 gives 2 and
  // 59 gives 3. The steps back from 59 to 0 and up to 30 show that it depends on the second alone,
  // not on the tick before.
  const std::pair<int, int> cases[] = {{14, 0}, {15, 1}, {44, 2}, {59, 3}, {0, 0}, {30, 2}};
  for (const auto& [second, quarter] : cases) {
    TickAt(7, 30, second);
    EXPECT_TRUE(Shown().QuarterShown) << second;
    EXPECT_EQ(Shown().Quarter, quarter) << second;
  }
}

TEST_F(Face, AFlashingQuarterIsSeenEveryOtherTick) {
  Create("[OSD]\r\nSeconds=1\r\nFlashSI=1\r\n");
  std::vector<bool> shown;
  for (int s = 0; s < 6; ++s) {
    TickAt(7, 30, s);
    shown.push_back(Shown().QuarterShown);
  }
  for (size_t k = 1; k < shown.size(); ++k) EXPECT_NE(shown[k], shown[k - 1]) << k;
  // The picture switched off stays hidden, flashing or not.
  Store->Set(&TSettings::OsdSeconds, false);
  Engine->Face().ApplyDisplay(Store->Settings());
  for (int s = 6; s < 9; ++s) {
    TickAt(7, 30, s);
    EXPECT_FALSE(Shown().QuarterShown);
  }
}

TEST_F(Face, ASettingChangesTheFaceOnlyWhenApplied) {
  Create("[OSD]\r\nSeconds=0\r\n[Additional]\r\nTranslucency=40\r\n");
  Tick();
  ASSERT_TRUE(Shown().TimeShown);
  ASSERT_EQ(Shown().Translucency, 40);
  Store->Set(&TSettings::OsdShowDigitalTime, false);
  Store->Set(&TSettings::OsdSeconds, true);
  Store->Set(&TSettings::Translucency, 200);
  Store->Set(&TSettings::OsdEnable, false);
  Tick();
  EXPECT_TRUE(Shown().TimeShown);
  EXPECT_FALSE(Shown().QuarterShown);
  EXPECT_EQ(Shown().Translucency, 40);
  EXPECT_TRUE(Shown().OsdEnabled);
  QSignalSpy faces(&Engine->Face(), &TClockFace::Changed);
  Engine->Face().ApplyDisplay(Store->Settings());
  EXPECT_EQ(faces.count(), 1);
  EXPECT_EQ(Shown().Translucency, 200);
  EXPECT_FALSE(Shown().OsdEnabled);
  Tick();
  EXPECT_FALSE(Shown().TimeShown);
  EXPECT_FALSE(Shown().DateShown);
  EXPECT_FALSE(Shown().QuarterShown);
  Store->Set(&TSettings::OsdEnable, true);
  Engine->Face().ApplyDisplay(Store->Settings());
  Tick();
  EXPECT_FALSE(Shown().TimeShown);
  EXPECT_TRUE(Shown().DateShown);
  EXPECT_TRUE(Shown().QuarterShown);
}

TEST_F(Face, EnableOsdSwitchesTheDisplayAndTakesTheOtherFlags) {
  Create("[OSD]\r\nSeconds=0\r\n");
  Tick();
  Store->Set(&TSettings::OsdSeconds, true);  // changed in the dialog, not yet applied
  const int translucency = Shown().Translucency;
  Store->Set(&TSettings::Translucency, translucency + 90);  // which "Enable OSD" leaves alone
  for (bool on : {false, true, false}) {
    SCOPED_TRACE(on);
    QSignalSpy faces(&Engine->Face(), &TClockFace::Changed);
    Engine->Face().SetOsdEnabled(on, Store->Settings());
    EXPECT_GE(faces.count(), 1);
    EXPECT_EQ(Shown().OsdEnabled, on);
    EXPECT_EQ(Shown().Translucency, translucency);
    Tick();
    EXPECT_EQ(Shown().TimeShown, on);
    EXPECT_EQ(Shown().DateShown, on);
    EXPECT_EQ(Shown().QuarterShown, on);
  }
}

TEST_F(Face, StartTicksByItself) {
  Create();
  QSignalSpy ticks(&Engine->Face(), &TClockFace::Ticked);
  Engine->Start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return ticks.count() >= 1; }, 20000));
  EXPECT_EQ(Shown().TimeText, "07:29");
  EXPECT_TRUE(Shown().TimeShown);
  Clock.Set(2026, 12, 14, 7, 31, 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Shown().TimeText == "07:31"; }, 20000));
}

}  // namespace
