#include "wake_alarm_timer.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <QSocketNotifier>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

int CreateTimer() {
  return timerfd_create(CLOCK_REALTIME_ALARM, TFD_CLOEXEC | TFD_NONBLOCK);
}

// The timer exists while a request is armed: the kernel reports a disarmed alarm timerfd
// with the time it last had, so only its absence says plainly that nothing will wake the
// machine.
class TAlarmTimerWake : public TWakePort {
 public:
  ~TAlarmTimerWake() override { Disarm(); }

  void Arm(int64_t wallSeconds) override {
    if (Fd < 0 && !Open()) return;
    // Re-armed in place: there is never more than this one request.
    itimerspec at{};
    at.it_value.tv_sec = static_cast<time_t>(wallSeconds);
    if (timerfd_settime(Fd, TFD_TIMER_ABSTIME, &at, nullptr) != 0) Fail("set");
  }
  void Disarm() override {
    Expired.reset();
    if (Fd >= 0) close(Fd);
    Fd = -1;
  }
  TWakeStatus Status() const override {
    if (!Failure.empty()) return {false, "not available here: " + Failure};
    return {true, "by the system's alarm timer"};
  }

 private:
  bool Open() {
    Fd = CreateTimer();
    if (Fd < 0) {
      Fail("created");
      return false;
    }
    Expired = std::make_unique<QSocketNotifier>(Fd, QSocketNotifier::Read);
    // The machine is awake again (or was all along): the expiry only needs taking.
    QObject::connect(Expired.get(), &QSocketNotifier::activated, [fd = Fd] {
      uint64_t count = 0;
      [[maybe_unused]] const ssize_t n = read(fd, &count, sizeof count);
    });
    return true;
  }

  void Fail(const char* what) {
    const std::string failure =
        std::string("the alarm timer could not be ") + what + " (" + std::strerror(errno) + ")";
    if (!Failure.empty()) return;
    Failure = failure;
    std::fprintf(stderr, "dawnrook: %s\n", Failure.c_str());
    if (OnStatusChanged) OnStatusChanged();
  }

  int Fd = -1;
  std::unique_ptr<QSocketNotifier> Expired;
  std::string Failure;
};

}  // namespace

std::unique_ptr<TWakePort> CreateAlarmTimerWake() {
  // Whether this process may hold one at all (EPERM without CAP_WAKE_ALARM).
  const int probe = CreateTimer();
  if (probe < 0) return nullptr;
  close(probe);
  return std::make_unique<TAlarmTimerWake>();
}
