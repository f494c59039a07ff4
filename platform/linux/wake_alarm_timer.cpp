#include "wake_alarm_timer.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <QSocketNotifier>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

class TAlarmTimerWake : public TWakePort {
 public:
  explicit TAlarmTimerWake(int fd) : Fd(fd), Expired(fd, QSocketNotifier::Read) {
    // The machine is awake again (or was all along): the expiry only needs taking.
    QObject::connect(&Expired, &QSocketNotifier::activated, [this] {
      uint64_t count = 0;
      [[maybe_unused]] const ssize_t n = read(Fd, &count, sizeof count);
    });
  }
  ~TAlarmTimerWake() override { close(Fd); }

  void Arm(int64_t wallSeconds) override {
    // Re-armed in place: there is never more than this one request.
    itimerspec at{};
    at.it_value.tv_sec = static_cast<time_t>(wallSeconds);
    Set(at, TFD_TIMER_ABSTIME);
  }
  void Disarm() override { Set(itimerspec{}, 0); }
  TWakeStatus Status() const override {
    if (!Failure.empty()) return {false, "not available here: " + Failure};
    return {true, "by the system's alarm timer"};
  }

 private:
  void Set(const itimerspec& value, int flags) {
    if (timerfd_settime(Fd, flags, &value, nullptr) == 0 || !Failure.empty()) return;
    Failure = std::string("the alarm timer refused (") + std::strerror(errno) + ")";
    std::fprintf(stderr, "dawnrook: %s\n", Failure.c_str());
    if (OnStatusChanged) OnStatusChanged();
  }

  int Fd;
  QSocketNotifier Expired;
  std::string Failure;
};

}  // namespace

std::unique_ptr<TWakePort> CreateAlarmTimerWake() {
  const int fd = timerfd_create(CLOCK_REALTIME_ALARM, TFD_CLOEXEC | TFD_NONBLOCK);
  if (fd < 0) return nullptr;
  return std::make_unique<TAlarmTimerWake>(fd);
}
