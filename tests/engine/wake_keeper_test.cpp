// The wake keeper: one wake request a minute before what rings next, moved only when that
// moment moves, taken back when nothing is pending and for good at the end; the idle
// inhibitor held while an alert rings.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "../support/utc_seconds.h"
#include "fakes.h"
#include "wake_keeper.h"

namespace {

const int64_t kNow = UtcSeconds(2026, 12, 14, 6, 0);  // Monday, 06:00 UTC (the tests' zone)
const std::vector<TScheduledAlarm> kWake = {{"Wake", "07:30", "1111111", true}};

TEST(WakeKeeper, KeepsOneRequestAMinuteBeforeWhatComesFirst) {
  TRecordingWake wake;
  TWakeKeeper keeper(&wake, nullptr);
  const int64_t alarm = UtcSeconds(2026, 12, 14, 7, 30);
  struct TStep {
    bool Wanted;
    std::vector<TScheduledAlarm> Alarms;
    std::vector<int64_t> Others;
    std::vector<std::string> Log;  // what the port heard since the step before
  };
  const TStep steps[] = {
      {true, kWake, {}, {"arm " + std::to_string(alarm - 60)}},
      {true, kWake, {}, {}},  // the same moment: nothing new
      {true, kWake, {kNow + 600 + 1}, {"arm " + std::to_string(kNow + 600 + 1 - 60)}},
      {true, kWake, {kNow + 600 + 2}, {}},  // a second's wobble of a snooze is no move
      {true, {}, {}, {"disarm"}},           // nothing pending
      {true, {}, {}, {}},
      {false, kWake, {}, {}},  // the option off: nothing armed
      {true, kWake, {}, {"arm " + std::to_string(alarm - 60)}},
      {false, kWake, {}, {"disarm"}},
  };
  for (const TStep& step : steps) {
    wake.Log.clear();
    keeper.UpdateWake(step.Wanted, kNow, step.Alarms, step.Others);
    EXPECT_EQ(wake.Log, step.Log);
  }
  keeper.UpdateWake(true, kNow, kWake, {});
  wake.Log.clear();
  keeper.Shutdown();
  EXPECT_EQ(wake.Log, std::vector<std::string>{"exit"});
  // Ended: nothing is armed again.
  keeper.UpdateWake(true, kNow, kWake, {});
  EXPECT_EQ(wake.Log, std::vector<std::string>{"exit"});
}

TEST(WakeKeeper, HoldsTheInhibitorWhileAnAlertRingsAndLetsItGoAtTheEnd) {
  TRecordingInhibitor inhibitor;
  {
    TWakeKeeper keeper(nullptr, &inhibitor);
    keeper.HoldAwake(true);
    keeper.HoldAwake(true);  // already held
    keeper.HoldAwake(false);
    keeper.HoldAwake(false);
    keeper.HoldAwake(true);
    EXPECT_EQ(inhibitor.Log, (std::vector<std::string>{"hold", "release", "hold"}));
  }
  // The program ends while it rings.
  EXPECT_EQ(inhibitor.Log.back(), "release");
}

TEST(WakeKeeper, SaysWhatWakesTheMachineAndWhenThatChanges) {
  TRecordingWake wake;
  TWakeKeeper keeper(&wake, nullptr);
  EXPECT_EQ(keeper.WakeStatus(), wake.Said);
  QSignalSpy changed(&keeper, &TWakeKeeper::WakeStatusChanged);
  wake.Said = {false, "not available here: the user's systemd manager may not wake the computer"};
  ASSERT_TRUE(wake.OnStatusChanged);
  wake.OnStatusChanged();
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(keeper.WakeStatus(), wake.Said);
  TWakeKeeper none(nullptr, nullptr);
  EXPECT_FALSE(none.WakeStatus().Available);
}

}  // namespace
