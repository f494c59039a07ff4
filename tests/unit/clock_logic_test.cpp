#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <numeric>
#include <string>

#include "clock_logic.h"

namespace {

TEST(Hands, MinuteEndPoints) {
  // The points fit a centre at (39, 38) and a length of 28, with fractions of an offset taken
  // outwards: minute 5 lies 14 right and 24.25 up, which becomes 25 and gives (53, 13).
  const std::pair<int, THandPoint> cases[] = {
      {0, {39, 10}},  {5, {53, 13}},  {10, {64, 24}}, {15, {67, 38}},
      {30, {39, 66}}, {45, {11, 38}}, {59, {36, 10}},
  };
  for (const auto& [minute, end] : cases) EXPECT_EQ(MinuteHandEnd(minute), end) << minute;
}

TEST(Hands, HourEndPoints) {
  struct TCase {
    int Hour, Minute;
    THandPoint End;
  };
  // The hour hand is 15 long and moves on with the minutes: 6:30 is 195 degrees, 3.88 left and
  // 14.49 down, which taken outwards gives (35, 53).
  const TCase cases[] = {
      {0, 0, {39, 23}}, {12, 0, {39, 23}}, {3, 0, {54, 38}},   {15, 0, {54, 38}}, {6, 0, {39, 53}},
      {9, 0, {24, 38}}, {6, 30, {35, 53}}, {10, 10, {26, 29}}, {1, 0, {47, 25}},  {13, 0, {47, 25}},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(HourHandEnd(c.Hour, c.Minute), c.End) << c.Hour << ":" << c.Minute;
}

TEST(Seconds, Quarters) {
  const std::pair<int, int> cases[] = {{0, 0},  {14, 0}, {15, 1}, {29, 1},
                                       {30, 2}, {44, 2}, {45, 3}, {59, 3}};
  for (const auto& [second, quarter] : cases) EXPECT_EQ(QuarterOfSecond(second), quarter);
  EXPECT_STREQ(WeekdayName(0), "SU");
  EXPECT_STREQ(WeekdayName(6), "SA");
}

TEST(Signal, ScheduleFollowsTheClock) {
  // For each interval index, the minutes of an hour at which the signal is due.
  const std::pair<int, std::vector<int>> cases[] = {
      {0, {}},
      {2, {0,  2,  4,  6,  8,  10, 12, 14, 16, 18, 20, 22, 24, 26, 28,
           30, 32, 34, 36, 38, 40, 42, 44, 46, 48, 50, 52, 54, 56, 58}},
      {3, {0, 3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33, 36, 39, 42, 45, 48, 51, 54, 57}},
      {4, {0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55}},
      {5, {0, 10, 20, 30, 40, 50}},
      {6, {0, 15, 30, 45}},
      {7, {0, 20, 40}},
      {8, {0, 30}},
      {9, {0}},
      {-1, {}},
      {10, {}},
  };
  // An index outside 0 to 9 must leave the list empty, just as index 0 does.
  for (const auto& [index, minutes] : cases) {
    std::vector<int> due;
    for (int m = 0; m < 60; ++m)
      if (SignalDue(index, m)) due.push_back(m);
    EXPECT_EQ(due, minutes) << "interval " << index;
  }
  int every = 0;
  for (int m = 0; m < 60; ++m) every += SignalDue(1, m);
  EXPECT_EQ(every, 60);
}

TEST(Signal, BeepTable) {
  const std::pair<int, int> cases[] = {{0, 800},  {1, 1200}, {2, 1500}, {3, 3000},
                                       {4, 4500}, {5, 6000}, {6, 0},    {-1, 0}};
  for (const auto& [index, frequency] : cases) EXPECT_EQ(SignalBeepFrequency(index), frequency);
}

TEST(Sound, LevelFiles) {
  // The folder is joined to the name as it stands, so it has to end with a slash. Level 3 still
  // makes a file name, while level 4 gives back the last argument, even an empty one.
  const std::string dir = "/opt/dawnrook/";
  EXPECT_EQ(LevelSoundFile(dir, "ring_", 0, "/x.wav"), "/opt/dawnrook/ring_0.wav");
  EXPECT_EQ(LevelSoundFile(dir, "signal_", 3, "/x.wav"), "/opt/dawnrook/signal_3.wav");
  EXPECT_EQ(LevelSoundFile(dir, "ring_", 4, "/x.wav"), "/x.wav");
  EXPECT_EQ(LevelSoundFile(dir, "ring_", 4, ""), "");
  EXPECT_EQ(LevelSoundFile(dir, "ring_", -1, "/x.wav"), "/opt/dawnrook/ring_-1.wav");
}

TEST(Alarm, DueOnItsWeekdaysAtItsMinute) {
  // One character per day from Sunday, so this is Monday to Friday.
  const std::string workdays = "0111110";
  for (int weekday = 0; weekday < 7; ++weekday) {
    const bool workday = weekday >= 1 && weekday <= 5;
    EXPECT_EQ(AlarmDue("07:30", workdays, true, weekday, 7, 30), workday) << weekday;
    EXPECT_FALSE(AlarmDue("07:30", workdays, false, weekday, 7, 30)) << weekday;
  }
  EXPECT_FALSE(AlarmDue("07:30", workdays, true, 1, 7, 31));
  EXPECT_FALSE(AlarmDue("07:30", workdays, true, 1, 19, 30));
  EXPECT_TRUE(AlarmDue("00:00", "1000001", true, 6, 0, 0));
  EXPECT_TRUE(AlarmDue("23:59", "1111111", true, 0, 23, 59));
}

// A day past the end of the mask is off. In the loop, counting bytes would give Monday the second
// half of the two-byte character and Saturday the 1 of Friday, so both would come out wrong. The
// literals are split because a hex escape swallows the hex digits after it.
TEST(Alarm, MasksTooShortOrOdd) {
  EXPECT_FALSE(AlarmActiveOn("011", 5));  // no sixth character
  EXPECT_TRUE(AlarmActiveOn("011", 2));
  EXPECT_FALSE(AlarmActiveOn("0211111", 1));  // only '1' counts
  EXPECT_FALSE(AlarmActiveOn("", 0));
  // Counted in characters: a multi-byte "é" (from a Windows-1252 file) is one day.
  for (int weekday = 0; weekday < 7; ++weekday)
    EXPECT_EQ(AlarmActiveOn("\xC3\xA9"
                            "111110",
                            weekday),
              weekday >= 1 && weekday <= 5)
        << weekday;
  EXPECT_TRUE(AlarmDue("07:30",
                       "0\xC3\xA9"
                       "11111",
                       true, 6, 7, 30));
}

TEST(Alarm, MalformedTimesAreNeverDue) {
  const char* const bad[] = {"7:5", "ab:cd", "07:x5", "", "7", "--:--", "0x:30"};
  for (const char* time : bad) {
    EXPECT_FALSE(ParseAlarmTime(time).has_value()) << time;
    // Tries each minute of a day with each weekday switched on, so a failed parse cannot pass for
    // a real time such as 00:00.
    for (int h = 0; h < 24; ++h)
      for (int m = 0; m < 60; ++m) ASSERT_FALSE(AlarmDue(time, "1111111", true, 3, h, m)) << time;
  }
  // Only the first and the last two characters are read.
  const auto loose = ParseAlarmTime("07-30");
  // Reading an empty optional below would be undefined, so the test stops here.
  ASSERT_TRUE(loose.has_value());
  EXPECT_EQ(loose->Hour, 7);
  EXPECT_EQ(loose->Minute, 30);
}

TEST(Melody, EveryItem) {
  struct TCase {
    int Index;
    size_t Notes;
    int Sum;
  };
  // Index 11 has four notes of 150, which add up to 600. Indices -1 and 12 lie just outside the
  // range and give no notes.
  const TCase cases[] = {{0, 2, 600},   {1, 2, 600},  {2, 2, 600},  {3, 2, 600}, {4, 6, 1350},
                         {5, 10, 2150}, {6, 4, 1050}, {7, 4, 1050}, {8, 4, 600}, {9, 4, 600},
                         {10, 4, 600},  {11, 4, 600}, {-1, 0, 0},   {12, 0, 0}};
  for (const TCase& c : cases) {
    const std::vector<TNote> notes = MelodyNotes(c.Index);
    EXPECT_EQ(notes.size(), c.Notes) << c.Index;
    int sum = 0;
    for (const TNote& n : notes) sum += n.Duration;
    EXPECT_EQ(sum, c.Sum) << c.Index;
  }
  // "Tones 2": three short beeps, one long, two short.
  const std::vector<TNote> tones2 = MelodyNotes(5);
  EXPECT_EQ(tones2[4], (TNote{1300, 350}));
  EXPECT_EQ(MelodyNotes(0).front(), (TNote{800, 300}));
  EXPECT_EQ(MelodyNotes(0).back(), (TNote{0, 300}));
  EXPECT_EQ(MelodyNotes(11),
            (std::vector<TNote>{{1500, 150}, {1200, 150}, {1350, 150}, {1100, 150}}));
}

// The minute after one, in a zone with clock changes (Berlin: forward 2026-03-29 02:00 CET
// to 03:00 CEST, back 2026-10-25 03:00 CEST to 02:00 CET).
class NextMinute : public testing::Test {
 protected:
  // The old value is copied before setenv, which may invalidate the pointer from getenv. The C
  // library takes up the new zone with tzset.
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    if (tz) Saved = tz;
    HadTz = tz != nullptr;
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
  }
  void TearDown() override {
    // An unset TZ and an empty one mean different things to the C library, so HadTz decides
    // between writing a value and removing the variable.
    if (HadTz)
      setenv("TZ", Saved.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  std::string Saved;
  bool HadTz = false;
};

TEST_F(NextMinute, CarriesAndFollowsTheZonesClockChanges) {
  struct TCase {
    int Year, Month, Day, DayOfWeek, Hour, Minute;
    TWallMinute Next;
  };
  // Next holds weekday, hour and minute. Saturday is 6, so its last minute must wrap to weekday 0.
  const TCase cases[] = {
      {2026, 12, 14, 1, 7, 29, {1, 7, 30}}, {2026, 12, 14, 1, 7, 59, {1, 8, 0}},
      {2026, 12, 19, 6, 23, 59, {0, 0, 0}},  // Saturday night into Sunday
      {2026, 12, 31, 4, 23, 59, {5, 0, 0}},  // into the new year
      {2026, 3, 29, 0, 1, 59, {0, 3, 0}},    // the hour from 02:00 is skipped
      {2026, 10, 25, 0, 1, 59, {0, 2, 0}},  {2026, 10, 25, 0, 3, 0, {0, 3, 1}},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(NextWallMinute(c.Year, c.Month, c.Day, c.DayOfWeek, c.Hour, c.Minute), c.Next)
        << c.Year << "-" << c.Month << "-" << c.Day << " " << c.Hour << ":" << c.Minute;
}

TEST(ClockLogic, MillisecondsToTheNextStepOfTheMinute) {
  const struct {
    int Second, Ms, Step, Expected;
  } cases[] = {
      {0, 0, 1, 1000},      {0, 999, 1, 1},    {14, 500, 15, 500}, {15, 0, 15, 15000},
      {44, 999, 15, 1},     {59, 0, 15, 1000}, {0, 0, 60, 60000},  {59, 999, 60, 1},
      {30, 250, 60, 29750}, {61, 0, 60, 1000}, {10, 0, 0, 1000},  // out of range: clamped
  };
  for (const auto& c : cases)
    EXPECT_EQ(MsToNextStep(c.Second, c.Ms, c.Step), c.Expected)
        << c.Second << "." << c.Ms << " step " << c.Step;
}

}  // namespace
