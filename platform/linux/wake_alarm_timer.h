// Waking the machine with a kernel alarm timer of our own: a timerfd on CLOCK_REALTIME_ALARM,
// armed at an absolute wall time (re-armed in place, open only while armed), which resumes a
// suspended machine when it expires. The process needs CAP_WAKE_ALARM (pam_systemd 254 and
// later gives it to local sessions).
#pragma once

#include <memory>

#include "wake.h"

// nullptr when the process may not hold such a timer (EPERM) or the kernel has none.
std::unique_ptr<TWakePort> CreateAlarmTimerWake();
