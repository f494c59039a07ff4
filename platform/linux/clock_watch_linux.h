// The clock watch on Linux: a timerfd on CLOCK_REALTIME armed far ahead with
// TFD_TIMER_CANCEL_ON_SET, which the kernel cancels when the wall clock is set and when the
// machine resumes (both move the wall clock against the monotonic one), read from the event
// loop; what happened is told apart by CLOCK_BOOTTIME, which counts time asleep, against
// CLOCK_MONOTONIC, which does not.
#pragma once

#include <memory>

#include "clock_watch.h"

// nullptr when the kernel offers no such timer; the caller then has to look for itself.
std::unique_ptr<TClockWatch> CreateClockWatch();
