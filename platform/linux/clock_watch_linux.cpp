#include "clock_watch_linux.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <QSocketNotifier>

#include <cerrno>
#include <cstdint>
#include <ctime>

namespace {

int64_t ClockNs(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

int64_t RoundedMs(int64_t ns) {
  return (ns >= 0 ? ns + 500000 : ns - 500000) / 1000000;
}

// The wall clock against the boot clock changes only when the wall clock is set; the boot
// clock against the monotonic one, only while the machine sleeps.
struct TOffsets {
  int64_t WallNs = 0;
  int64_t SleepNs = 0;

  static TOffsets Now() {
    const int64_t monotonic = ClockNs(CLOCK_MONOTONIC);
    const int64_t boot = ClockNs(CLOCK_BOOTTIME);
    const int64_t wall = ClockNs(CLOCK_REALTIME);
    return {wall - boot, boot - monotonic};
  }
};

class TClockWatchLinux : public TClockWatch {
 public:
  explicit TClockWatchLinux(int fd) : Fd(fd), Heard(fd, QSocketNotifier::Read) {
    QObject::connect(&Heard, &QSocketNotifier::activated, [this] { Read(); });
  }
  ~TClockWatchLinux() override { close(Fd); }

  // Far ahead, so that only a cancel ever wakes it; the offsets are taken after the kernel
  // took its own, so that a set in between is told (as a smaller step) rather than lost.
  bool Arm() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    itimerspec ahead{};
    ahead.it_value.tv_sec = now.tv_sec + 365 * 24 * 3600;
    if (timerfd_settime(Fd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &ahead, nullptr) != 0)
      return false;
    Last = TOffsets::Now();
    return true;
  }

 private:
  void Read() {
    uint64_t expirations = 0;
    const ssize_t n = read(Fd, &expirations, sizeof expirations);
    if (n < 0 && errno == ECANCELED) {
      const TOffsets was = Last;
      Arm();
      const TClockChange change{RoundedMs(Last.WallNs - was.WallNs),
                                RoundedMs(Last.SleepNs - was.SleepNs)};
      if (OnChange) OnChange(change);
    } else if (n == static_cast<ssize_t>(sizeof expirations)) {
      Arm();  // a year went by
    }
  }

  int Fd;
  QSocketNotifier Heard;
  TOffsets Last;
};

}  // namespace

std::unique_ptr<TClockWatch> CreateClockWatch() {
  const int fd = timerfd_create(CLOCK_REALTIME, TFD_CLOEXEC | TFD_NONBLOCK);
  if (fd < 0) return nullptr;
  auto watch = std::make_unique<TClockWatchLinux>(fd);
  if (!watch->Arm()) return nullptr;  // a kernel without cancel-on-set (before 3.0)
  return watch;
}
