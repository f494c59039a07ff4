#include "schedule_keeper.h"

#include <algorithm>
#include <cstdio>

#include "state_file.h"

namespace {

int64_t MinuteStart(int64_t wall) {
  return wall - ((wall % 60) + 60) % 60;
}

}  // namespace

TScheduleKeeper::TScheduleKeeper(std::string stateFile) : StateFile(std::move(stateFile)) {}

void TScheduleKeeper::Load(int64_t wall, int64_t monotonicMs) {
  if (StateFile.empty()) return;
  std::string error;
  const std::optional<TKeptState> state = ReadStateFile(StateFile, &error);
  if (!state) {
    if (!error.empty()) {
      std::fprintf(stderr, "dawnrook: %s is ignored and will be replaced: %s\n", StateFile.c_str(),
                   error.c_str());
      Changed = true;
    }
    return;
  }
  for (const TRungRecord::TEntry& entry : state->Rung) Rung.Add(entry.Alarm, entry.Minute);
  // The walk of the first tick starts after the last minute the program was alive.
  if (state->LastAlive && *state->LastAlive <= wall) LastWall = state->LastAlive;
  AliveWritten = state->LastAlive;
  for (const TPendingSnooze& kept : state->Snoozes) {
    TSnooze snooze;
    snooze.DueWall = kept.DueWall;
    snooze.DueMs = monotonicMs + (kept.DueWall - wall) * 1000;
    snooze.Names = kept.Summary;
    snooze.Time = kept.Time;
    snooze.Until = LocalClockText(kept.DueWall);
    Snoozes.push_back(std::move(snooze));
  }
}

void TScheduleKeeper::Save(int64_t wall, bool pending, const std::vector<TRinging>& ringing) {
  if (StateFile.empty()) return;
  const int64_t minute = MinuteStart(wall);
  // Nothing that could ring: nothing to keep, and no write at all.
  if (!Changed && !pending) return;
  if (!Changed && AliveWritten == minute) return;
  TKeptState state;
  state.LastAlive = minute;
  // What rings now is kept as not yet rung: the walk of the next start comes to it again.
  for (const TRungRecord::TEntry& entry : Rung.All()) {
    const auto rings = std::find_if(ringing.begin(), ringing.end(), [&](const TRinging& r) {
      return r.Kind == TRinging::Alarm && r.Minute == entry.Minute && r.Key == entry.Alarm;
    });
    if (rings == ringing.end())
      state.Rung.push_back(entry);
    else
      state.LastAlive = std::min(*state.LastAlive, rings->DueWall - 60);
  }
  for (const TSnooze& snooze : Snoozes)
    state.Snoozes.push_back({snooze.DueWall, snooze.Names, snooze.Time});
  for (const TRinging& r : ringing)
    if (r.Kind == TRinging::Snooze) state.Snoozes.push_back({r.DueWall, r.Name, r.Time});
  std::string error;
  if (!WriteStateFile(StateFile, state, &error) && !Warned) {
    // Said once; the program runs on, as it would without the file.
    Warned = true;
    std::fprintf(stderr, "dawnrook: cannot write %s: %s\n", StateFile.c_str(), error.c_str());
  }
  AliveWritten = minute;
  Changed = false;
}

TScheduleKeeper::TDue TScheduleKeeper::Tick(int64_t wall, int64_t monotonicMs,
                                            const std::vector<TScheduledAlarm>& alarms,
                                            int lateLimit) {
  TDue result;
  const int64_t minuteStart = MinuteStart(wall);
  TDueAlarms due = DueAlarms(LastWall, wall, alarms, lateLimit, Rung);
  LastWall = wall;
  if (!due.Ring.empty() || !due.Missed.empty()) Changed = true;
  for (const TDueOccurrence& o : due.Ring) {
    TRinging r;
    r.Kind = TRinging::Alarm;
    r.Name = o.Name;
    r.Time = o.Time;
    r.LateMinutes = o.LateMinutes;
    r.DueWall = minuteStart - o.LateMinutes * 60LL;
    r.Key = {o.Name, o.Time, o.DayMask};
    r.Minute = o.Minute;
    result.Ring.push_back(std::move(r));
  }
  std::vector<TDueOccurrence> missed = due.Missed;
  for (auto it = Snoozes.begin(); it != Snoozes.end();) {
    const TSnoozeState state = SnoozeDue(it->DueMs, monotonicMs, lateLimit);
    if (state.Kind == TSnoozeState::NotYet) {
      ++it;
      continue;
    }
    if (state.Kind == TSnoozeState::Ring) {
      TRinging r;
      r.Kind = TRinging::Snooze;
      r.Name = it->Names;
      r.Time = it->Time;
      r.LateMinutes = state.LateMinutes;
      r.DueWall = it->DueWall;
      result.Ring.push_back(std::move(r));
    } else {
      TDueOccurrence occurrence;
      occurrence.Alarm = -1;
      occurrence.Name = it->Names + ", snoozed";
      occurrence.Time = it->Time;
      occurrence.LateMinutes = state.LateMinutes;
      occurrence.Minute = LocalMinuteOf(it->DueWall);
      missed.push_back(std::move(occurrence));
    }
    it = Snoozes.erase(it);
    Changed = true;
    result.SnoozesChanged = true;
  }
  if (!missed.empty()) result.MissedReport = MissedReport(missed, LocalMinuteOf(wall));
  result.Came = due.Ring;
  result.Came.insert(result.Came.end(), due.Missed.begin(), due.Missed.end());
  return result;
}

std::vector<std::string> TScheduleKeeper::DueAt(int64_t minuteWall,
                                                const std::vector<TScheduledAlarm>& alarms,
                                                int lateLimit) const {
  // Worked out on a copy of the record: after a forward clock change that includes the alarms
  // of the skipped minutes, and in the repeated hour an alarm that has rung does not count.
  TRungRecord record = Rung;
  std::vector<std::string> names;
  for (const TDueOccurrence& o : DueAlarms(LastWall, minuteWall, alarms, lateLimit, record).Ring)
    names.push_back(o.Name);
  return names;
}

void TScheduleKeeper::Snooze(const std::string& names, const std::string& time, int minutes,
                             int64_t wall, int64_t monotonicMs) {
  TSnooze snooze;
  snooze.DueMs = monotonicMs + minutes * 60000LL;
  snooze.DueWall = wall + minutes * 60LL;
  snooze.Names = names;
  snooze.Time = time;
  snooze.Until = LocalClockText(snooze.DueWall);
  // Each alert snoozed keeps its own snooze: a second one does not drop the first.
  Snoozes.push_back(std::move(snooze));
  Changed = true;
}

std::vector<std::string> TScheduleKeeper::SnoozedUntil() const {
  std::vector<const TSnooze*> pending;
  for (const TSnooze& snooze : Snoozes) pending.push_back(&snooze);
  std::stable_sort(pending.begin(), pending.end(),
                   [](const TSnooze* a, const TSnooze* b) { return a->DueMs < b->DueMs; });
  std::vector<std::string> untils;
  for (const TSnooze* snooze : pending) untils.push_back(snooze->Until);
  return untils;
}

std::optional<int64_t> TScheduleKeeper::NextSnoozeDueMs() const {
  std::optional<int64_t> first;
  for (const TSnooze& snooze : Snoozes)
    if (!first || snooze.DueMs < *first) first = snooze.DueMs;
  return first;
}

std::optional<std::string> TScheduleKeeper::SnoozeDueWithin(int64_t monotonicMs,
                                                            int64_t leadMs) const {
  for (const TSnooze& snooze : Snoozes) {
    const int64_t left = snooze.DueMs - monotonicMs;
    if (left > 0 && left <= leadMs) return snooze.Names;
  }
  return std::nullopt;
}
