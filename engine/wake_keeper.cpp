#include "wake_keeper.h"

#include <cstdlib>

#include "idle_inhibitor.h"
#include "wake.h"
#include "wake_schedule.h"

namespace {

// A snooze or a countdown is kept on the monotonic clock; seen from the wall clock, whose
// seconds are whole, its end wobbles by a second from tick to tick. That is no new moment.
constexpr int64_t kWakeSlackSeconds = 2;

const char kNoWake[] = "not available here: the session may not wake the computer";

}  // namespace

TWakeKeeper::TWakeKeeper(TWakePort* wake, TIdleInhibitor* inhibitor)
    : Wake(wake), Inhibitor(inhibitor) {
  if (Wake) Wake->OnStatusChanged = [this] { emit WakeStatusChanged(); };
}

TWakeKeeper::~TWakeKeeper() {
  Shutdown();
}

TWakeStatus TWakeKeeper::WakeStatus() const {
  return Wake ? Wake->Status() : TWakeStatus{false, kNoWake};
}

void TWakeKeeper::UpdateWake(bool wanted, int64_t wall, const std::vector<TScheduledAlarm>& alarms,
                             const std::vector<int64_t>& otherEndsWall) {
  if (!Wake || Ended) return;
  const std::optional<int64_t> moment =
      wanted ? WakeMoment(wall, alarms, otherEndsWall) : std::nullopt;
  if (moment) {
    if (WakeArmed && std::llabs(*WakeArmed - *moment) <= kWakeSlackSeconds) return;
    WakeArmed = moment;
    Wake->Arm(*moment);
  } else if (WakeArmed) {
    WakeArmed.reset();
    Wake->Disarm();
  }
}

void TWakeKeeper::HoldAwake(bool ringing) {
  if (!Inhibitor || Ended || ringing == Holding) return;
  Holding = ringing;
  if (ringing)
    Inhibitor->Hold();
  else
    Inhibitor->Release();
}

void TWakeKeeper::Shutdown() {
  if (Ended) return;
  Ended = true;
  if (Wake) {
    Wake->OnStatusChanged = nullptr;
    Wake->DisarmBeforeExit();
    WakeArmed.reset();
  }
  if (Inhibitor && Holding) Inhibitor->Release();
  Holding = false;
}
