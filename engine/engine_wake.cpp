// Waking the machine for what rings next, and keeping the session awake while an alert rings.
// One wake request is kept, a minute before the first of the next alarm occurrence, the
// pending snooze and the running countdowns' ends; it is computed on every tick (cheap) and on
// every change of the settings, and the port hears only of a moment that differs.
#include <cstdlib>

#include "alarm_engine.h"
#include "config_logic.h"
#include "idle_inhibitor.h"
#include "settings_store.h"
#include "wake.h"
#include "wake_schedule.h"

namespace {

// A snooze or a countdown is kept on the monotonic clock; seen from the wall clock, whose
// seconds are whole, its end wobbles by a second from tick to tick. That is no new moment.
constexpr int64_t kWakeSlackSeconds = 2;

const char kNoWake[] = "not available here: the session may not wake the computer";

// Seconds left on a countdown display "HHH:MM:SS"; nullopt for one that is not.
std::optional<int64_t> DisplaySeconds(const std::string& display) {
  const size_t first = display.find(':');
  const size_t second = display.find(':', first == std::string::npos ? first : first + 1);
  if (first == std::string::npos || second == std::string::npos) return std::nullopt;
  const auto h = StrToInt(display.substr(0, first));
  const auto m = StrToInt(display.substr(first + 1, second - first - 1));
  const auto s = StrToInt(display.substr(second + 1));
  if (!h || !m || !s) return std::nullopt;
  return *h * 3600LL + *m * 60LL + *s;
}

}  // namespace

void TAlarmEngine::SetupWake() {
  if (Deps.Wake) Deps.Wake->OnStatusChanged = [this] { emit WakeStatusChanged(); };
  // The alarm list, the option itself: the next moment may have moved.
  connect(&SettingsStore, &TSettingsStore::Changed, this, [this] { UpdateWake(); });
  // A countdown started, reset or run out.
  connect(this, &TAlarmEngine::CountdownsChanged, this, [this] { UpdateWake(); });
  // Whatever rings (an alarm, a snooze coming back, a countdown) holds the session awake
  // until it is silenced, whether or not the machine is woken for it.
  connect(this, &TAlarmEngine::AlertingChanged, this, [this](bool alerting) {
    if (!Deps.Inhibitor || WakeEnded) return;
    if (alerting)
      Deps.Inhibitor->Hold();
    else
      Deps.Inhibitor->Release();
  });
}

TWakeStatus TAlarmEngine::WakeStatus() const {
  return Deps.Wake ? Deps.Wake->Status() : TWakeStatus{false, kNoWake};
}

std::optional<int64_t> TAlarmEngine::PendingSnoozeDueMs() const {
  std::optional<int64_t> first;
  for (const TSnooze& snooze : Snoozes)
    if (!first || snooze.DueMs < *first) first = snooze.DueMs;
  return first;
}

std::vector<int64_t> TAlarmEngine::PendingEndsWall(int64_t wall) const {
  std::vector<int64_t> ends;
  const int64_t now = ReadMonotonicMs();
  const auto toWall = [&](int64_t dueMs) { return wall + (dueMs - now + 999) / 1000; };
  if (const std::optional<int64_t> snooze = PendingSnoozeDueMs()) ends.push_back(toWall(*snooze));
  for (int i = 0; i < 2; ++i) {
    if (!Countdowns[i].Running) continue;
    // A count shown as N seconds runs out on the step after the one that shows zero.
    if (const auto left = DisplaySeconds(Countdowns[i].Display))
      ends.push_back(toWall(CountdownStepMs[i] + (*left + 1) * 1000));
  }
  return ends;
}

void TAlarmEngine::UpdateWake() {
  if (!Deps.Wake || WakeEnded) return;
  const TSettings& s = Settings();
  std::optional<int64_t> moment;
  if (s.WakeFromSleep) {
    std::vector<TScheduledAlarm> alarms;
    alarms.reserve(s.Alarms.size());
    for (const TAlarmEntry& alarm : s.Alarms)
      alarms.push_back({alarm.Name, alarm.Time, alarm.DayMask, alarm.Enabled});
    const int64_t wall = ReadWallSeconds();
    moment = WakeMoment(wall, alarms, PendingEndsWall(wall));
  }
  if (moment) {
    if (WakeArmed && std::llabs(*WakeArmed - *moment) <= kWakeSlackSeconds) return;
    WakeArmed = moment;
    Deps.Wake->Arm(*moment);
  } else if (WakeArmed) {
    WakeArmed.reset();
    Deps.Wake->Disarm();
  }
}

void TAlarmEngine::Shutdown() {
  if (WakeEnded) return;
  WakeEnded = true;
  if (Deps.Wake) {
    Deps.Wake->OnStatusChanged = nullptr;
    Deps.Wake->DisarmBeforeExit();
    WakeArmed.reset();
  }
  if (Deps.Inhibitor && IsAlerting) Deps.Inhibitor->Release();
}
