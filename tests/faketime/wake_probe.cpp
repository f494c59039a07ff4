// Sleeps on one timerfd, as a program that waits for its next moment would, and says what
// woke it. Run under libfaketime (and faketime_wake) by faketime_wake_test.
//   wake_probe cancel SECONDS TIMEOUT_MS   realtime, absolute, SECONDS ahead, cancel-on-set
//   wake_probe at SECONDS TIMEOUT_MS       realtime, absolute, SECONDS ahead
//   wake_probe boot SECONDS TIMEOUT_MS     CLOCK_BOOTTIME, SECONDS from now
// Prints "armed", then one of "cancelled wall=S left=S", "expired wall=S boot=MS
// monotonic=MS" (wall: the clock as the program sees it, seconds since the epoch; boot and
// monotonic: how far those clocks went meanwhile) or "timeout".
#include <poll.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

int64_t Ms(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return ts.tv_sec * 1000LL + ts.tv_nsec / 1000000;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: wake_probe cancel|at|boot SECONDS TIMEOUT_MS\n");
    return 2;
  }
  const char* mode = argv[1];
  const long seconds = std::atol(argv[2]);
  const int timeoutMs = std::atoi(argv[3]);
  const bool boot = std::strcmp(mode, "boot") == 0;
  const bool cancel = std::strcmp(mode, "cancel") == 0;
  const int fd = timerfd_create(boot ? CLOCK_BOOTTIME : CLOCK_REALTIME, TFD_CLOEXEC);
  itimerspec at{};
  int flags = 0;
  if (boot) {
    at.it_value.tv_sec = seconds;
  } else {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    at.it_value.tv_sec = now.tv_sec + seconds;
    flags = TFD_TIMER_ABSTIME | (cancel ? TFD_TIMER_CANCEL_ON_SET : 0);
  }
  if (fd < 0 || timerfd_settime(fd, flags, &at, nullptr) != 0) {
    std::perror("timerfd");
    return 1;
  }
  const int64_t boot0 = Ms(CLOCK_BOOTTIME);
  const int64_t monotonic0 = Ms(CLOCK_MONOTONIC);
  std::printf("armed\n");
  std::fflush(stdout);

  pollfd readable{fd, POLLIN, 0};
  if (poll(&readable, 1, timeoutMs) != 1) {
    std::printf("timeout\n");
    return 0;
  }
  uint64_t expirations = 0;
  const ssize_t n = read(fd, &expirations, sizeof expirations);
  const long wall = static_cast<long>(time(nullptr));
  if (n < 0 && errno == ECANCELED) {
    itimerspec left{};
    timerfd_gettime(fd, &left);
    std::printf("cancelled wall=%ld left=%ld\n", wall, static_cast<long>(left.it_value.tv_sec));
  } else if (n == static_cast<ssize_t>(sizeof expirations)) {
    std::printf("expired wall=%ld boot=%lld monotonic=%lld\n", wall,
                static_cast<long long>(Ms(CLOCK_BOOTTIME) - boot0),
                static_cast<long long>(Ms(CLOCK_MONOTONIC) - monotonic0));
  } else {
    std::printf("read failed: %s\n", std::strerror(errno));
  }
  return 0;
}
