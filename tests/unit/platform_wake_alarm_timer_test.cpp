// Our own kernel alarm timer: where the process holds CAP_WAKE_ALARM it arms one timerfd on
// CLOCK_REALTIME_ALARM at the absolute moment, re-armed in place, and closes it to disarm; the
// kernel shows what is armed in /proc/self/fdinfo.
#include <dirent.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../support/private_bus.h"
#include "wake_alarm_timer.h"

namespace {

struct TAlarmTimer {
  int Fd = -1;
  long long ValueSeconds = 0;  // it_value: what is left until it expires; 0 when disarmed
};

// This process's timerfds on CLOCK_REALTIME_ALARM (clockid 8), as the kernel reports them.
std::vector<TAlarmTimer> AlarmTimers() {
  std::vector<TAlarmTimer> timers;
  DIR* dir = opendir("/proc/self/fdinfo");
  if (!dir) return timers;
  while (const dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    std::ifstream info(std::string("/proc/self/fdinfo/") + entry->d_name);
    std::string line;
    bool alarm = false;
    TAlarmTimer timer{std::atoi(entry->d_name)};
    while (std::getline(info, line)) {
      if (line == "clockid: 8") alarm = true;
      long long s = 0, ns = 0;
      if (std::sscanf(line.c_str(), "it_value: (%lld, %lld)", &s, &ns) == 2) timer.ValueSeconds = s;
    }
    if (alarm) timers.push_back(timer);
  }
  closedir(dir);
  return timers;
}

TEST(AlarmTimerWake, ArmsOneTimerInPlaceAtTheMomentAndLetsItGo) {
  EnsureCoreApplication();
  std::unique_ptr<TWakePort> wake = CreateAlarmTimerWake();
  if (!wake) GTEST_SKIP() << "this process may not hold an alarm timer (no CAP_WAKE_ALARM)";
  EXPECT_EQ(wake->Status(), (TWakeStatus{true, "by the system's alarm timer"}));
  EXPECT_TRUE(AlarmTimers().empty()) << "a timer before anything was armed";

  int fd = -1;
  for (const long long ahead : {3600LL, 600LL, 86400LL * 3}) {
    const time_t now = time(nullptr);
    wake->Arm(now + ahead);
    const std::vector<TAlarmTimer> timers = AlarmTimers();
    ASSERT_EQ(timers.size(), 1u) << "a second timer instead of re-arming the first";
    if (fd >= 0) {
      EXPECT_EQ(timers[0].Fd, fd) << "not re-armed in place";
    }
    fd = timers[0].Fd;
    // it_value counts down from the moment it was read: a second or two less.
    EXPECT_LE(timers[0].ValueSeconds, ahead);
    EXPECT_GE(timers[0].ValueSeconds, ahead - 5);
  }
  // Disarmed, nothing of it is left; armed again, it is back.
  wake->Disarm();
  EXPECT_TRUE(AlarmTimers().empty());
  wake->Arm(time(nullptr) + 60);
  ASSERT_EQ(AlarmTimers().size(), 1u);
  EXPECT_GE(AlarmTimers()[0].ValueSeconds, 55);
  EXPECT_EQ(wake->Status(), (TWakeStatus{true, "by the system's alarm timer"}));

  // The timer goes with the port.
  wake.reset();
  EXPECT_TRUE(AlarmTimers().empty());
}

TEST(AlarmTimerWake, WithoutTheCapabilityThereIsNone) {
  // In a child that gives CAP_WAKE_ALARM up, as a session without pam_systemd's grant.
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    if (syscall(SYS_capget, &header, data) != 0) _exit(2);
    const unsigned bit = 1u << (CAP_WAKE_ALARM - 32);
    data[1].effective &= ~bit;
    data[1].permitted &= ~bit;
    data[1].inheritable &= ~bit;
    if (syscall(SYS_capset, &header, data) != 0) _exit(3);
    _exit(CreateAlarmTimerWake() == nullptr ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0)
      << "1: an alarm timer without the capability; 2, 3: capget, capset";
}

}  // namespace
