// What is planned, through the engine: what rings next in the tooltip, a skipped occurrence
// passed over, the notice ahead of an alarm with its Skip, the notice of a pending snooze with
// its Dismiss.
#include "engine_fixture.h"

namespace {

class Plans : public EngineTest {
 protected:
  // The tooltip's line after its title, "" when it has none.
  std::string NextLine() {
    const std::string tip = Ringer().ToolTip();
    const size_t nl = tip.find('\n');
    return nl == std::string::npos ? std::string()
                                   : tip.substr(nl + 1, tip.find('\n', nl + 1) - nl - 1);
  }
};

TEST_F(Plans, TheTooltipNamesWhatRingsNextAndASkipPassesItOver) {
  Create(kRingCardOnly + AlarmsText({{"Wake", "07:30", "0111110"}, {"Nap", "16:00", "0000000"}}));
  TickAt(7, 20, 0);  // Monday
  EXPECT_EQ(NextLine(), "Next: Wake, Mon 07:30, in 10 min");
  EXPECT_EQ(Ringer().Next(), NextLine());
  // Only on the minute's tick does it move on.
  TickAt(7, 20, 30);
  EXPECT_EQ(NextLine(), "Next: Wake, Mon 07:30, in 10 min");
  TickAt(7, 21, 0);
  EXPECT_EQ(NextLine(), "Next: Wake, Mon 07:30, in 9 min");

  ASSERT_TRUE(Engine->SkipNext(0));
  EXPECT_EQ(Engine->SkippedMinute(0), LocalMinuteOf(Engine->WallNow() + 9 * 60));
  EXPECT_EQ(NextLine(), "Next: Nap, Mon 16:00, in 8 h 39 min");
  EXPECT_FALSE(Engine->SkipNext(1)) << "an alarm without a day is switched off instead";
  EXPECT_FALSE(Engine->SkipNext(5));
  TickAt(7, 30, 0);
  EXPECT_EQ(Alerts(), 0);
  EXPECT_TRUE(Notifier.Of("missed").empty());
  EXPECT_FALSE(Engine->SkippedMinute(0)) << "used up";

  // A running countdown that ends first is named.
  ASSERT_TRUE(Engine->StartCountdown(2, 90));
  EXPECT_FALSE(Engine->StartCountdown(2, 60));
  EXPECT_EQ(NextLine(), "Next: Timer 2, Mon 07:31, in 2 min");
}

TEST_F(Plans, ANoticeAheadOfTheAlarmSkipsItFromItsAction) {
  Create(kRingCardOnly + AlarmsText({{"Wake", "07:30", "0111110"}}));
  TickAt(6, 50, 0);
  Store->Set(&TSettings::NotifyBeforeMinutes, 30);
  Store->Set(&TSettings::NotifyBefore, true);
  TickAt(6, 59, 0);
  EXPECT_TRUE(Notifier.Of("ahead").empty());
  TickAt(7, 0, 0);
  ASSERT_EQ(Notifier.Of("ahead").size(), 1u);
  EXPECT_EQ(Notifier.Of("ahead")[0].Summary, "Wake at 07:30");
  EXPECT_EQ(Notifier.Of("ahead")[0].Body, "skip Skip");
  TickAt(7, 1, 0);
  EXPECT_EQ(Notifier.Of("ahead").size(), 1u) << "once for the occurrence";
  Notifier.OnAction("skip");
  EXPECT_TRUE(Engine->SkippedMinute(0));
  EXPECT_EQ(Notifier.Of("close ahead").size(), 1u);
  TickAt(7, 30, 0);
  EXPECT_EQ(Alerts(), 0);
}

TEST_F(Plans, APendingSnoozeIsNoticedAndItsDismissDropsIt) {
  Create(kRingCardOnly + AlarmsText({{"Wake", "07:30"}}));
  TickAt(7, 30, 0);
  ASSERT_TRUE(Engine->Snooze());
  ASSERT_EQ(Notifier.Of("snoozed").size(), 1u);
  EXPECT_EQ(Notifier.Of("snoozed")[0].Summary, "Wake snoozed until 07:40");
  EXPECT_EQ(Notifier.Of("snoozed")[0].Body, "dismiss Dismiss");
  EXPECT_EQ(NextLine(), "Next: Wake (snoozed), Mon 07:40, in 10 min");
  Notifier.OnAction("dismiss");
  EXPECT_EQ(Engine->Schedule().PendingSnoozes(), 0u);
  EXPECT_EQ(Notifier.Of("close snoozed").size(), 1u);
  TickAt(7, 40, 0);
  EXPECT_EQ(Alerts(), 1);

  // Without the option no notice; --dismiss by name drops it all the same.
  Store->Set(&TSettings::ShowSnoozes, false);
  TickAt(7, 41, 0);
  Ring();
  ASSERT_TRUE(Engine->Snooze());
  EXPECT_EQ(Notifier.Of("snoozed").size(), 1u);
  EXPECT_FALSE(Engine->DismissSnooze("Tea"));
  EXPECT_TRUE(Engine->DismissSnooze("Wake"));
  EXPECT_EQ(Engine->Schedule().PendingSnoozes(), 0u);
}

}  // namespace
