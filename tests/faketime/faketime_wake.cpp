// Preloaded beside libfaketime, and before it (LD_PRELOAD="faketime_wake.so libfaketime.so.1"),
// for the tests that move a program's clock by rewriting libfaketime's time file
// (FAKETIME_TIMESTAMP_FILE, read at every look with FAKETIME_NO_CACHE=1). libfaketime's jumps
// reach no kernel timer, so a program that sleeps until the next moment something changes
// would sleep through them. Here a change of the file does to the program's timers what the
// kernel does when the clock is set:
// - a realtime timerfd armed with TFD_TIMER_CANCEL_ON_SET wakes at once, and its next read
//   fails once with ECANCELED; then it stays armed as it was, on the new clock;
// - any other absolute realtime timerfd is placed again on the new clock.
// With FAKETIME_WAKE_SUSPEND=1 and FAKETIME_DONT_FAKE_MONOTONIC=1 a jump forward is a
// suspend of that length, as the kernel shows one after the resume: CLOCK_BOOTTIME has moved on
// by it, CLOCK_MONOTONIC has not, and a relative CLOCK_BOOTTIME timerfd has it taken off what
// it had left (so one that came due meanwhile fires at once). Absolute boot-clock timers are
// not followed: libfaketime converts every absolute timer as a wall time.
// The file is followed by a thread of the library's own, from the first timerfd the program
// arms (or, for a suspend, its first look at the boot clock) on.
#include <dlfcn.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>
#include <thread>

namespace {

template <typename F>
F Next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

using TimerfdCreateFn = int (*)(int, int);
using TimerfdSettimeFn = int (*)(int, int, const itimerspec*, itimerspec*);
using ReadFn = ssize_t (*)(int, void*, size_t);
using CloseFn = int (*)(int);
using ClockGettimeFn = int (*)(clockid_t, timespec*);

// libfaketime's (converts a program's absolute times to the real clock) and the kernel's own.
int FakedSettime(int fd, int flags, const itimerspec* value, itimerspec* old) {
  static const auto next = Next<TimerfdSettimeFn>("timerfd_settime");
  return next(fd, flags, value, old);
}
int FakedClock(clockid_t clock, timespec* ts) {
  static const auto next = Next<ClockGettimeFn>("clock_gettime");
  return next(clock, ts);
}
int KernelSettime(int fd, int flags, const itimerspec* value) {
  return static_cast<int>(syscall(SYS_timerfd_settime, fd, flags, value, nullptr));
}
int KernelGettime(int fd, itimerspec* value) {
  return static_cast<int>(syscall(SYS_timerfd_gettime, fd, value));
}
int64_t KernelClockNs(clockid_t clock) {
  timespec ts{};
  syscall(SYS_clock_gettime, clock, &ts);
  return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}
int64_t Ns(const timespec& ts) {
  return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}
timespec FromNs(int64_t ns) {
  return {static_cast<time_t>(ns / 1000000000LL), static_cast<long>(ns % 1000000000LL)};
}

bool Realtime(clockid_t clock) {
  return clock == CLOCK_REALTIME || clock == CLOCK_REALTIME_ALARM;
}
bool Boottime(clockid_t clock) {
  return clock == CLOCK_BOOTTIME || clock == CLOCK_BOOTTIME_ALARM;
}
bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value && std::strcmp(value, "1") == 0;
}
// Only where libfaketime leaves the boot clock to us.
bool Suspends() {
  static const bool suspends = Set("FAKETIME_WAKE_SUSPEND") && Set("FAKETIME_DONT_FAKE_MONOTONIC");
  return suspends;
}

constexpr int MaxFd = 4096;

struct TTimer {
  clockid_t Clock = 0;
  int Flags = 0;       // of the program's last settime
  itimerspec Value{};  // as the program gave it
  bool Armed = false;  // when the cancel came
};

std::mutex Lock;
TTimer Timers[MaxFd];                // under Lock
std::atomic<bool> Known[MaxFd];      // a timerfd of the program's
std::atomic<bool> Cancelled[MaxFd];  // woken by a jump; its next read fails
std::atomic<int64_t> SleptNs{0};     // every suspend so far, for CLOCK_BOOTTIME
std::once_flag Started;

// The wall clock's offset from the real one now, as the program sees it.
int64_t WallOffsetNs() {
  timespec faked{};
  FakedClock(CLOCK_REALTIME, &faked);
  return Ns(faked) - KernelClockNs(CLOCK_REALTIME);
}

std::string Contents(const std::string& path) {
  std::string text;
  if (FILE* file = std::fopen(path.c_str(), "re")) {
    char buffer[256];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
    std::fclose(file);
  }
  return text;
}

void Jumped(int64_t jumpNs) {
  if (Suspends() && jumpNs > 0) SleptNs += jumpNs;
  std::lock_guard<std::mutex> hold(Lock);
  for (int fd = 0; fd < MaxFd; ++fd) {
    if (!Known[fd]) continue;
    TTimer& timer = Timers[fd];
    itimerspec left{};
    if (KernelGettime(fd, &left) != 0) continue;
    const bool armed = Ns(left.it_value) > 0;
    if (Realtime(timer.Clock) && (timer.Flags & TFD_TIMER_CANCEL_ON_SET)) {
      if (!Cancelled[fd]) timer.Armed = armed;
      Cancelled[fd] = true;
      itimerspec now{};
      now.it_value.tv_nsec = 1;  // readable at once: the program's poll wakes
      KernelSettime(fd, 0, &now);
    } else if (Realtime(timer.Clock) && (timer.Flags & TFD_TIMER_ABSTIME) && armed) {
      FakedSettime(fd, timer.Flags, &timer.Value, nullptr);
    } else if (Suspends() && Boottime(timer.Clock) && armed && jumpNs > 0) {
      itimerspec rest = left;
      const int64_t ns = Ns(left.it_value) - jumpNs;
      rest.it_value = FromNs(ns > 0 ? ns : 1);
      KernelSettime(fd, 0, &rest);
    }
  }
}

struct TFollowed {
  std::string Path;
  std::string Name;
  int Events = -1;
  std::string Last;
  int64_t Offset = 0;
};

// Follows the time file for the life of the process.
void Follow(TFollowed followed) {
  static const auto read = Next<ReadFn>("read");
  alignas(inotify_event) char buffer[4096];
  for (;;) {
    const ssize_t n = read(followed.Events, buffer, sizeof buffer);
    if (n <= 0) {
      if (n < 0 && errno == EINTR) continue;
      return;
    }
    bool ours = false;
    for (ssize_t at = 0; at < n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      if (event->len > 0 && followed.Name == event->name) ours = true;
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
    if (!ours) continue;
    std::string now = Contents(followed.Path);
    if (now == followed.Last) continue;
    followed.Last = std::move(now);
    // libfaketime reads the file anew at this look, so what follows sees the new clock.
    const int64_t offset = WallOffsetNs();
    Jumped(offset - followed.Offset);
    followed.Offset = offset;
  }
}

// The file is watched before the call returns, so that a change the program's own next step
// may be waiting for is not missed; the thread only reads the events.
void StartWatching() {
  std::call_once(Started, [] {
    const char* file = std::getenv("FAKETIME_TIMESTAMP_FILE");
    if (!file || !*file) return;
    TFollowed followed;
    followed.Path = file;
    const size_t slash = followed.Path.rfind('/');
    const std::string folder =
        slash == std::string::npos ? "." : followed.Path.substr(0, slash + 1);
    followed.Name = slash == std::string::npos ? followed.Path : followed.Path.substr(slash + 1);
    followed.Events = inotify_init1(IN_CLOEXEC);
    if (followed.Events < 0 ||
        inotify_add_watch(followed.Events, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO) < 0) {
      std::fprintf(stderr, "faketime_wake: cannot watch %s: %s\n", folder.c_str(),
                   std::strerror(errno));
      return;
    }
    followed.Last = Contents(followed.Path);
    followed.Offset = WallOffsetNs();
    std::thread(Follow, std::move(followed)).detach();
  });
}

bool InRange(int fd) {
  return fd >= 0 && fd < MaxFd;
}

// The program's read of a woken timer: the cancel, once, and its timer as it was.
bool TakeCancel(int fd) {
  std::lock_guard<std::mutex> hold(Lock);
  if (!Cancelled[fd]) return false;
  Cancelled[fd] = false;
  uint64_t expirations = 0;
  itimerspec left{};
  if (KernelGettime(fd, &left) == 0 && Ns(left.it_value) == 0)
    syscall(SYS_read, fd, &expirations, sizeof expirations);  // the wake's own expiry
  TTimer& timer = Timers[fd];
  if (timer.Armed) {
    FakedSettime(fd, timer.Flags, &timer.Value, nullptr);
  } else {
    const itimerspec off{};
    KernelSettime(fd, 0, &off);
  }
  return true;
}

}  // namespace

extern "C" {

int timerfd_create(int clock, int flags) {
  static const auto next = Next<TimerfdCreateFn>("timerfd_create");
  const int fd = next(clock, flags);
  if (InRange(fd)) {
    std::lock_guard<std::mutex> hold(Lock);
    Timers[fd] = TTimer{};
    Timers[fd].Clock = clock;
    Cancelled[fd] = false;
    Known[fd] = true;
  }
  return fd;
}

int timerfd_settime(int fd, int flags, const itimerspec* value, itimerspec* old) {
  const int result = FakedSettime(fd, flags, value, old);
  if (result == 0 && value && InRange(fd) && Known[fd]) {
    {
      std::lock_guard<std::mutex> hold(Lock);
      Timers[fd].Flags = flags;
      Timers[fd].Value = *value;
      Cancelled[fd] = false;  // a timer set again is no longer cancelled, as in the kernel
    }
    StartWatching();
  }
  return result;
}

ssize_t read(int fd, void* buffer, size_t size) {
  static const auto next = Next<ReadFn>("read");
  if (InRange(fd) && Cancelled[fd].load(std::memory_order_acquire) && TakeCancel(fd)) {
    errno = ECANCELED;
    return -1;
  }
  return next(fd, buffer, size);
}

// What a program built with _FORTIFY_SOURCE calls for read.
ssize_t __read_chk(int fd, void* buffer, size_t size, size_t bufferSize) {
  using ReadChkFn = ssize_t (*)(int, void*, size_t, size_t);
  static const auto next = Next<ReadChkFn>("__read_chk");
  if (InRange(fd) && Cancelled[fd].load(std::memory_order_acquire) && TakeCancel(fd)) {
    errno = ECANCELED;
    return -1;
  }
  return next(fd, buffer, size, bufferSize);
}

int close(int fd) {
  static const auto next = Next<CloseFn>("close");
  if (InRange(fd) && Known[fd].load(std::memory_order_acquire)) {
    std::lock_guard<std::mutex> hold(Lock);
    Known[fd] = false;
    Cancelled[fd] = false;
  }
  return next(fd);
}

// The suspends so far on the boot clock; the rest as libfaketime has it.
int clock_gettime(clockid_t clock, timespec* ts) {
  const int result = FakedClock(clock, ts);
  if (result == 0 && Boottime(clock) && Suspends()) {
    StartWatching();  // a suspend counts from the first look at this clock on
    *ts = FromNs(Ns(*ts) + SleptNs.load());
  }
  return result;
}

}  // extern "C"
