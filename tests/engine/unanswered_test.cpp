// An alert that nobody answers: after the minutes set it stops, or is snoozed as the Snooze
// command would, and says so like a missed alarm, in a notification and in the tooltip.
#include "engine_fixture.h"
#include "utc_seconds.h"

namespace {

class Unanswered : public EngineTest {
 protected:
  void Start(int after, int then, const std::vector<TTestAlarm>& alarms = {{"Wake", "07:30"}}) {
    Create(std::string(kRingCardOnly) + "[Options]\r\nStopRingingAfter=" + std::to_string(after) +
           "\r\nStopRingingThen=" + std::to_string(then) + "\r\n" + AlarmsText(alarms));
    Clock.SetWall(Mon(7, 29, 59));
    Tick();
  }
  static int64_t Mon(int hour, int minute, int second = 0) {
    return UtcSeconds(2026, 12, 14, hour, minute, second);
  }
  std::string LastMissed() const {
    const auto missed = Notifier.Of("missed");
    return missed.empty() ? std::string() : missed.back().Summary;
  }
};

TEST_F(Unanswered, AnAlertRingsTheMinutesSetThenStopsOrIsSnoozedAndSaysSo) {
  struct TCase {
    int After, Then;
    const char* Report;
    const char* SnoozedUntil;
  };
  const TCase cases[] = {
      {5, 0, "Not answered: Wake (07:30)", ""},
      {5, 1, "Not answered: Wake (07:30), snoozed until 07:45", "07:45"},
      {1, 0, "Not answered: Wake (07:30)", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.After << " " << c.Then);
    Sound.Clear();
    Notifier.Log.clear();
    Start(c.After, c.Then);
    Awake(1);
    ASSERT_TRUE(Ringer().Alerting());
    Awake(c.After * 60 - 1);
    EXPECT_TRUE(Ringer().Alerting());
    EXPECT_EQ(LastMissed(), "");
    Awake(1);
    EXPECT_FALSE(Ringer().Alerting());
    EXPECT_EQ(LastMissed(), c.Report);
    EXPECT_NE(Ringer().ToolTip().find(std::string("\n") + c.Report), std::string::npos)
        << Ringer().ToolTip();
    EXPECT_FALSE(Notifier.Of("close").empty());  // the alert's notification went with it
    EXPECT_EQ(SnoozedUntil(), c.SnoozedUntil);
  }
}

TEST_F(Unanswered, TheSnoozeRingsAgainAndGivesUpAgainUnanswered) {
  Start(5, 1);
  Awake(5 * 60 + 1);
  ASSERT_FALSE(Ringer().Alerting());
  Awake(10 * 60);
  ASSERT_TRUE(Ringer().Alerting());
  // Ringing again, the tooltip no longer says that it was not answered.
  EXPECT_EQ(Ringer().ToolTip().find("Not answered"), std::string::npos);
  Awake(5 * 60);
  EXPECT_FALSE(Ringer().Alerting());
  EXPECT_EQ(LastMissed(), "Not answered: Wake (07:30), snoozed until 08:00");
  EXPECT_EQ(Alerts(), 2);
}

TEST_F(Unanswered, AnAnsweredAlertOrNoLimitRingsOnAndWhatJoinsCountsAnew) {
  // Never, the default: rings for hours.
  Start(0, 0);
  Awake(4 * 3600);
  EXPECT_TRUE(Ringer().Alerting());
  EXPECT_TRUE(Notifier.Of("missed").empty());

  // Answered in time: nothing more is said.
  Start(5, 0);
  Awake(3 * 60);
  ASSERT_TRUE(Engine->RunCommand(TCommand::Silence));
  Awake(10 * 60);
  EXPECT_TRUE(Notifier.Of("missed").empty());

  // Tea joins Wake three minutes in: both ring until five minutes after Tea came.
  Start(5, 0, {{"Wake", "07:30"}, {"Tea", "07:33"}});
  Awake(7 * 60);
  EXPECT_TRUE(Ringer().Alerting());
  Awake(60 + 1);
  EXPECT_FALSE(Ringer().Alerting());
  EXPECT_EQ(LastMissed(), "Not answered: Wake (07:30), Tea (07:33)");
}

}  // namespace
