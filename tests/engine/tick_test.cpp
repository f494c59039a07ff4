// When the tick runs next: at the next change of what the face shows, in the last seconds
// before a minute that sounds, second by second while something rings or a snooze comes
// back, and at once when the clock is stepped.
#include "engine_fixture.h"

namespace {

class NextTick : public EngineTest {
 protected:
  // A tick at 10:20:second.ms on Monday 14 December 2026.
  void TickAtMs(int second, int ms) {
    Clock.Set(2026, 12, 14, 10, 20, second);
    Clock.Now.wMilliseconds = static_cast<uint16_t>(ms);
    Tick();
  }
  // The tick comes just after the moment that many milliseconds ahead, never before it.
  void ExpectNextIn(int ms) {
    EXPECT_GE(Engine->NextTickMs(), ms);
    EXPECT_LT(Engine->NextTickMs(), ms + 50);
  }
};

TEST_F(NextTick, FollowsWhatTheFaceShows) {
  struct TCase {
    std::string Config;
    int Second, Ms, Next;
  };
  const std::string at1021 = AlarmsText({{"Wake", "10:21"}});
  const std::string at1022 = AlarmsText({{"Wake", "10:22"}});
  const TCase cases[] = {
      {"", 10, 250, 49750},                                   // the next minute
      {"", 59, 999, 1},                                       // its very start
      {"[OSD]\r\nSeconds=1\r\n", 10, 250, 4750},              // the next quarter
      {"[OSD]\r\nSeconds=1\r\n", 45, 0, 15000},               // a quarter just begun
      {"[OSD]\r\nSeconds=1\r\nFlashSI=1\r\n", 10, 250, 750},  // the next second
      {"[OSD]\r\nEnable=0\r\nSeconds=1\r\nFlashSI=1\r\n", 10, 250, 49750},
      // An alarm at the next minute: its last five seconds one by one.
      {at1021, 10, 250, 44750},
      {at1021, 56, 250, 750},
      {at1022, 56, 250, 3750},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Config + " at :" + std::to_string(c.Second));
    Create(c.Config);
    TickAtMs(c.Second, c.Ms);
    ExpectNextIn(c.Next);
  }
}

TEST_F(NextTick, HiddenTheFaceChangesOnlyWithTheMinute) {
  Create("[OSD]\r\nSeconds=1\r\nFlashSI=1\r\n");
  Engine->Face().SetOnScreen(false);
  TickAtMs(10, 250);
  ExpectNextIn(49750);
  Engine->Face().SetOnScreen(true);
  EXPECT_LE(Engine->NextTickMs(), 1);  // shown again: brought up to date at once
  TickAtMs(10, 260);
  ExpectNextIn(740);
}

TEST_F(NextTick, EachSecondWhileSomethingRings) {
  Create();
  TickAtMs(10, 250);
  ExpectNextIn(49750);
  Ring();
  TickAtMs(11, 250);
  ExpectNextIn(750);
  Ringer().StopAlert();
  EXPECT_LE(Engine->NextTickMs(), 1);
  TickAtMs(12, 250);
  ExpectNextIn(47750);
}

TEST_F(NextTick, ASnoozeIsMetAtItsMomentAfterSecondsOfLeadIn) {
  Create();
  TickAtMs(10, 250);
  Ring();
  ASSERT_TRUE(Engine->Snooze());
  const std::optional<int64_t> due = Engine->Schedule().NextSnoozeDueMs();
  ASSERT_TRUE(due);
  // Its minute comes first; then, past the minute, its lead-in; in it, second by second.
  const struct {
    int64_t Before;  // ms before the snooze is due
    int Second, Ms, Next;
  } cases[] = {
      {59000, 11, 250, 48750}, {8000, 2, 250, 3000}, {2400, 7, 850, 150}, {400, 9, 500, 400}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Before);
    Clock.MonoMs = *due - c.Before;
    TickAtMs(c.Second, c.Ms);
    ExpectNextIn(c.Next);
  }
}

TEST_F(NextTick, AStepOfTheClockOrAResumeIsSeenAtOnce) {
  for (const TClockChange change : {TClockChange{3600000, 0}, TClockChange{0, 7200000}}) {
    Create();
    TickAtMs(10, 250);
    ExpectNextIn(49750);
    ASSERT_TRUE(Watch.OnChange);
    Watch.OnChange(change);
    EXPECT_LE(Engine->NextTickMs(), 1);
  }
}

}  // namespace
