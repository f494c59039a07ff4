// Hearing at once that the wall clock was set or that the machine woke from sleep, so that a
// clock that sleeps until its next change is woken for what the kernel's timers cannot know.
// The platform's implementation follows the kernel (a cancel-on-set timer on the wall clock,
// and the boot clock beside the monotonic one).
#pragma once

#include <cstdint>
#include <functional>

// One change, told as soon as it is known.
struct TClockChange {
  // How far the wall clock moved beyond the time that passed meanwhile, in milliseconds
  // (forward positive); about 0 after a sleep, which moves the wall clock by as much as it
  // lasted.
  int64_t WallStepMs = 0;
  // How long the machine was asleep, in milliseconds; 0 when it was not.
  int64_t SleptMs = 0;
};

class TClockWatch {
 public:
  virtual ~TClockWatch() = default;
  // Called on the thread that made the watch, from its event loop.
  std::function<void(const TClockChange&)> OnChange;
};
