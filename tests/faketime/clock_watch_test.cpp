// The platform's clock watch (in clock_watch_probe) on a clock that libfaketime moves and
// faketime_wake makes the kernel's timers feel: each set of the wall clock and each suspend
// is told at once, with how far the wall clock stepped and how long the machine slept.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "faketime_env.h"

namespace {

using testsupport::Field;
using testsupport::LibFaketime;
using testsupport::TFakedClock;

struct TCase {
  const char* Name;
  bool Suspend;                             // the jumps are suspends
  std::vector<long> Clock;                  // the wall clock against the real one, second by second
  std::vector<std::pair<long, long>> Told;  // step and sleep, in seconds, for each
};

class ClockWatchTest : public ::testing::TestWithParam<TCase> {};

TEST_P(ClockWatchTest, TellsEachChange) {
  if (LibFaketime().empty()) GTEST_SKIP() << "libfaketime is not installed";
  const TCase& c = GetParam();
  TFakedClock clock;
  clock.Set("+0");
  auto& watch = clock.Start({CLOCK_WATCH_PROBE}, true, c.Suspend);
  ASSERT_TRUE(watch.Started());
  ASSERT_EQ(watch.Line(10000), "armed");
  for (size_t i = 0; i < c.Clock.size(); ++i) {
    clock.Set((c.Clock[i] < 0 ? "" : "+") + std::to_string(c.Clock[i]));
    const std::optional<std::string> said = watch.Line(20000);
    ASSERT_TRUE(said) << "change " << i << " was not told";
    EXPECT_NEAR(Field(*said, "step").value_or(-1), c.Told[i].first * 1000, 1000) << *said;
    EXPECT_NEAR(Field(*said, "slept").value_or(-1), c.Told[i].second * 1000, 1000) << *said;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ClockWatchTest,
    ::testing::Values(TCase{"StepForward", false, {3600}, {{3600, 0}}},
                      TCase{"StepBack", false, {-86400}, {{-86400, 0}}},
                      TCase{"TwoStepsInARow", false, {3600, 7200}, {{3600, 0}, {3600, 0}}},
                      TCase{"Suspend", true, {7200}, {{0, 7200}}},
                      TCase{"SuspendThenStep", true, {7200, 3600}, {{0, 7200}, {-3600, 0}}}),
    [](const ::testing::TestParamInfo<TCase>& info) { return std::string(info.param.Name); });

}  // namespace
