// What outlives the process: the occurrences that have rung or were reported (so that none
// rings twice, whatever the restart), the pending snoozes, and the last minute alive (so that
// a start walks the minutes the program missed, as after a sleep).
#include <algorithm>
#include <cstdio>

#include "alarm_engine.h"
#include "settings_store.h"

void TAlarmEngine::LoadState() {
  if (Deps.StateFile.empty()) return;
  std::string error;
  const std::optional<TKeptState> state = ReadStateFile(Deps.StateFile, &error);
  if (!state) {
    if (!error.empty()) {
      std::fprintf(stderr, "dawnrook: %s is ignored and will be replaced: %s\n",
                   Deps.StateFile.c_str(), error.c_str());
      StateChanged = true;
    }
    return;
  }
  for (const TRungRecord::TEntry& entry : state->Rung) Rung.Add(entry.Alarm, entry.Minute);
  const int64_t wall = ReadWallSeconds();
  // The walk of the first tick starts after the last minute the program was alive.
  if (state->LastAlive && *state->LastAlive <= wall) LastWall = state->LastAlive;
  AliveWritten = state->LastAlive;
  const int64_t mono = ReadMonotonicMs();
  for (const TPendingSnooze& kept : state->Snoozes) {
    TSnooze snooze;
    snooze.DueWall = kept.DueWall;
    snooze.DueMs = mono + (kept.DueWall - wall) * 1000;
    snooze.Alert.Summary = kept.Summary;
    snooze.Alert.Time = kept.Time;
    snooze.Until = LocalClockText(kept.DueWall);
    Snoozes.push_back(std::move(snooze));
  }
  if (!Snoozes.empty()) emit TrayChanged();
}

bool TAlarmEngine::SomethingPending(const TSettings& s) const {
  if (!Snoozes.empty() || Countdowns[0].Running || Countdowns[1].Running) return true;
  for (const TAlarmEntry& alarm : s.Alarms)
    if (alarm.Enabled && ParseAlarmTime(alarm.Time)) return true;
  return false;
}

void TAlarmEngine::SaveState() {
  if (Deps.StateFile.empty()) return;
  const int64_t wall = ReadWallSeconds();
  const int64_t minute = wall - ((wall % 60) + 60) % 60;
  // Nothing that could ring: nothing to keep, and no write at all.
  if (!StateChanged && !SomethingPending(Settings())) return;
  if (!StateChanged && AliveWritten == minute) return;
  TKeptState state;
  state.LastAlive = minute;
  // What rings now is kept as not yet rung: the walk of the next start comes to it again.
  for (const TRungRecord::TEntry& entry : Rung.All()) {
    const auto ringing = std::find_if(RingingOccurrences.begin(), RingingOccurrences.end(),
                                      [&](const auto& r) { return r.first == entry; });
    if (ringing == RingingOccurrences.end())
      state.Rung.push_back(entry);
    else
      state.LastAlive = std::min(*state.LastAlive, ringing->second - 60);
  }
  for (const TSnooze& snooze : Snoozes)
    state.Snoozes.push_back({snooze.DueWall, snooze.Alert.Summary, snooze.Alert.Time});
  state.Snoozes.insert(state.Snoozes.end(), RingingSnoozes.begin(), RingingSnoozes.end());
  std::string error;
  static bool warned = false;
  if (!WriteStateFile(Deps.StateFile, state, &error) && !warned) {
    // Said once; the program runs on, as it would without the file.
    warned = true;
    std::fprintf(stderr, "dawnrook: cannot write %s: %s\n", Deps.StateFile.c_str(), error.c_str());
  }
  AliveWritten = minute;
  StateChanged = false;
}
