// faketime_wake on its own: a program that sleeps on one timerfd under libfaketime, whose time
// file the test rewrites, is woken as the kernel would wake it after a set of the clock or a
// suspend, and only then.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "faketime_env.h"

namespace {

using testsupport::Field;
using testsupport::LibFaketime;
using testsupport::TFakedClock;

struct TCase {
  const char* Name;
  const char* Mode;   // wake_probe's: cancel, at, boot
  long Seconds;       // its timer's
  bool WithWake;      // faketime_wake preloaded
  bool Suspend;       // a jump is a suspend
  long Jump;          // seconds the wall clock jumps (from the real clock's time)
  const char* Woken;  // what the probe says: "cancelled", "expired" or "timeout"
};

class FaketimeWakeTest : public ::testing::TestWithParam<TCase> {};

TEST_P(FaketimeWakeTest, WakesAsTheKernelWould) {
  if (LibFaketime().empty()) GTEST_SKIP() << "libfaketime is not installed";
  const TCase& c = GetParam();
  const bool sleepsOn = std::string(c.Woken) == "timeout";
  TFakedClock clock;
  clock.Set("+0");
  auto& probe =
      clock.Start({WAKE_PROBE, c.Mode, std::to_string(c.Seconds), sleepsOn ? "2000" : "20000"},
                  c.WithWake, c.Suspend);
  ASSERT_TRUE(probe.Started());
  ASSERT_EQ(probe.Line(10000), "armed");
  const long armedAt = static_cast<long>(time(nullptr));
  clock.Set((c.Jump < 0 ? "" : "+") + std::to_string(c.Jump));

  const std::optional<std::string> said = probe.Line(30000);
  ASSERT_TRUE(said) << "the probe said nothing";
  ASSERT_EQ(said->substr(0, said->find(' ')), c.Woken) << *said;
  if (sleepsOn) return;
  const long wall = static_cast<long>(Field(*said, "wall").value_or(0));
  EXPECT_NEAR(wall - static_cast<long>(time(nullptr)), c.Jump, 2) << "the clock it woke to";
  if (std::string(c.Woken) == "cancelled") {
    // Still armed for the moment it was, now on the new clock.
    EXPECT_NEAR(Field(*said, "left").value_or(0), armedAt + c.Seconds - wall, 3);
  } else if (std::string(c.Mode) == "boot") {
    EXPECT_GE(Field(*said, "boot").value_or(0), c.Jump * 1000)
        << "the boot clock went on by the sleep";
    EXPECT_LT(Field(*said, "monotonic").value_or(0), 3600 * 1000) << "the monotonic one did not";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Jumps, FaketimeWakeTest,
    ::testing::Values(
        TCase{"CancelOnSetForward", "cancel", 86400, true, false, 3600, "cancelled"},
        TCase{"CancelOnSetBack", "cancel", 86400, true, false, -86400, "cancelled"},
        TCase{"CancelOnSetOnASuspend", "cancel", 86400, true, true, 7200, "cancelled"},
        TCase{"CancelOnSetWithoutTheWake", "cancel", 86400, false, false, 3600, "timeout"},
        TCase{"CancelOnSetSameClock", "cancel", 86400, true, false, 0, "timeout"},
        TCase{"AbsoluteTimerDueAfterTheStep", "at", 3600, true, false, 3599, "expired"},
        TCase{"BootTimerRunsOutInASuspend", "boot", 3600, true, true, 7200, "expired"},
        TCase{"BootTimerSleepsOnThroughAStep", "boot", 3600, true, false, 7200, "timeout"}),
    [](const ::testing::TestParamInfo<TCase>& info) { return std::string(info.param.Name); });

}  // namespace
