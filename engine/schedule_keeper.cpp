#include "schedule_keeper.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <utility>

#include <QCoreApplication>

#include "alert_text.h"
#include "engine_words.h"

namespace {

int64_t MinuteStart(int64_t wall) {
  return wall - ((wall % 60) + 60) % 60;
}

std::string Names(const std::vector<TAlertMember>& members) {
  std::vector<std::string> names;
  for (const TAlertMember& m : members) names.push_back(m.Name);
  return ShownNames(names);
}

std::vector<TAlarmKey> Keys(const std::vector<TScheduledAlarm>& alarms) {
  std::vector<TAlarmKey> keys;
  keys.reserve(alarms.size());
  for (const TScheduledAlarm& a : alarms) keys.push_back({a.Name, a.Time, a.DayMask});
  return keys;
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
  // Time off counts as time gone by for what was walked (a clock set back counts nothing).
  const int64_t off = state->LastAlive ? std::max<int64_t>(0, wall - *state->LastAlive) : 0;
  for (const TKeptSpan& s : state->Walked)
    Rung.Add({s.From, s.To, monotonicMs - (s.FromAge + off) * 1000,
              monotonicMs - (s.ToAge + off) * 1000});
  // The walk of the first tick starts after the last minute the program was alive.
  if (state->LastAlive && *state->LastAlive <= wall) LastWall = state->LastAlive;
  AliveWritten = state->LastAlive;
  for (const TKeptAlert& kept : state->Snoozes) {
    if (kept.Members.empty()) continue;
    TSnooze snooze;
    snooze.DueWall = kept.DueWall;
    snooze.DueMs = monotonicMs + (kept.DueWall - wall) * 1000;
    snooze.Members = kept.Members;
    snooze.Until = LocalClockText(kept.DueWall);
    Snoozes.push_back(std::move(snooze));
  }
  Unanswered = state->Unanswered;
  OpenNotice = state->Notice;
  Skipped = state->Skips;
  LastCountdowns = state->Countdowns;
  KeptCountdowns = state->Countdowns;
}

void TScheduleKeeper::SetNotice(const std::string& notice) {
  if (notice == OpenNotice) return;
  OpenNotice = notice;
  Changed = true;
}

void TScheduleKeeper::Save(int64_t wall, int64_t monotonicMs, bool pending,
                           const std::vector<TRinging>& ringing) {
  if (StateFile.empty()) return;
  const int64_t minute = MinuteStart(wall);
  // Nothing that could ring: nothing to keep, and no write at all.
  if (!Changed && !pending) return;
  if (!Changed && AliveWritten == minute) return;
  TKeptState state;
  state.LastAlive = minute;
  const auto age = [monotonicMs](int64_t ms) {
    return std::max<int64_t>(0, (monotonicMs - ms) / 1000);
  };
  for (const TRungRecord::TSpan& s : Rung.Spans())
    state.Walked.push_back({s.From, s.To, age(s.FromMs), age(s.ToMs)});
  for (const TSnooze& snooze : Snoozes)
    state.Snoozes.push_back({TKeptAlert::Snooze, snooze.DueWall, snooze.Members});
  // What rings now is kept as unanswered: the next start rings it again.
  for (const TRinging& r : ringing)
    state.Unanswered.push_back({static_cast<TKeptAlert::TKind>(r.Kind), r.DueWall, r.Members});
  for (const TKeptAlert& kept : Unanswered) state.Unanswered.push_back(kept);
  state.Notice = OpenNotice;
  state.Skips = Skipped;
  state.Countdowns = KeptCountdowns;
  std::string error;
  if (!WriteStateFile(StateFile, state, &error) && !Warned) {
    // Said once; the program runs on, as it would without the file.
    Warned = true;
    std::fprintf(stderr, "dawnrook: cannot write %s: %s\n", StateFile.c_str(), error.c_str());
  }
  AliveWritten = minute;
  Changed = false;
}

void TScheduleKeeper::Take(TRinging::TKind kind, int64_t dueWall, std::vector<TAlertMember> members,
                           int late, bool rings, TDue& due, std::vector<TDueOccurrence>& missed) {
  if (rings) {
    TRinging r;
    r.Kind = kind;
    r.LateMinutes = late;
    r.DueWall = dueWall;
    r.Minute = LocalMinuteOf(dueWall);
    r.Members = std::move(members);
    due.Ring.push_back(std::move(r));
    return;
  }
  TDueOccurrence occurrence;
  occurrence.Alarm = -1;
  occurrence.Name = Names(members);
  if (kind == TRinging::Snooze)
    occurrence.Name = QCoreApplication::translate("Missed", "%1, snoozed")
                          .arg(QString::fromStdString(occurrence.Name))
                          .toStdString();
  occurrence.Minute = LocalMinuteOf(dueWall);
  occurrence.LateMinutes = late;
  missed.push_back(std::move(occurrence));
}

TScheduleKeeper::TDue TScheduleKeeper::Tick(int64_t wall, int64_t monotonicMs,
                                            const std::vector<TScheduledAlarm>& alarms,
                                            int lateLimit) {
  TDue result;
  const int64_t minuteStart = MinuteStart(wall);
  // A skipped occurrence whose minute has come is taken as rung; the walk then covers it.
  const int64_t nowMinute = LocalMinuteOf(wall);
  for (auto it = Skipped.begin(); it != Skipped.end();) {
    if (it->Minute > nowMinute) {
      ++it;
      continue;
    }
    Rung.Add(it->Alarm, it->Minute, monotonicMs);
    it = Skipped.erase(it);
    Changed = true;
  }
  TDueAlarms due = DueAlarms(LastWall, wall, alarms, lateLimit, Rung, monotonicMs);
  // What is older than the walk is counted only as far as time really passed: a clock set far
  // ahead, or back and forth, while the program ran says nothing of alarms missed.
  if (due.MissedBefore > 0 && LastMono) {
    const int64_t passed = std::max<int64_t>(0, monotonicMs - *LastMono) / 1000;
    const int64_t from = LocalMinuteOf(wall - passed) + 1;
    due.MissedBefore =
        CountOccurrences(alarms, std::max(from, LocalMinuteOf(*LastWall) + 1), due.WalkFrom - 1);
  }
  LastWall = wall;
  LastMono = monotonicMs;
  if (!due.Ring.empty() || !due.Missed.empty()) Changed = true;
  for (const TDueOccurrence& o : due.Ring) {
    TRinging r;
    r.Kind = TRinging::Alarm;
    r.LateMinutes = o.LateMinutes;
    r.DueWall = minuteStart - o.LateMinutes * 60LL;
    r.Minute = o.Minute;
    r.Members = {{o.Name, o.Time, o.DayMask, true}};
    result.Ring.push_back(std::move(r));
  }
  std::vector<TDueOccurrence> missed = due.Missed;
  // What the last run left ringing rings again, late as it now is.
  for (TKeptAlert& kept : std::exchange(Unanswered, {})) {
    const int late =
        static_cast<int>(std::max<int64_t>(0, minuteStart - MinuteStart(kept.DueWall)) / 60);
    Take(static_cast<TRinging::TKind>(kept.Kind), kept.DueWall, std::move(kept.Members), late,
         late <= lateLimit, result, missed);
    Changed = true;
  }
  for (auto it = Snoozes.begin(); it != Snoozes.end();) {
    const TSnoozeState state = SnoozeDue(it->DueMs, monotonicMs, lateLimit);
    if (state.Kind == TSnoozeState::NotYet) {
      ++it;
      continue;
    }
    Take(TRinging::Snooze, it->DueWall, std::move(it->Members), state.LateMinutes,
         state.Kind == TSnoozeState::Ring, result, missed);
    it = Snoozes.erase(it);
    Changed = true;
    result.SnoozesChanged = true;
  }
  if (!missed.empty() || due.MissedBefore > 0)
    result.MissedReport =
        MissedReport(missed, LocalMinuteOf(wall), 10, due.MissedBefore, due.WalkFrom, ShownWords());
  result.Came = due.Ring;
  result.Came.insert(result.Came.end(), due.Missed.begin(), due.Missed.end());
  return result;
}

std::vector<std::string> TScheduleKeeper::DueAt(int64_t minuteWall,
                                                const std::vector<TScheduledAlarm>& alarms,
                                                int lateLimit) const {
  // After a forward clock change that includes the alarms of the skipped minutes, and in the
  // repeated hour an alarm that has rung does not count.
  std::vector<std::string> names;
  for (const TDueOccurrence& o : FindDue(LastWall, minuteWall, alarms, lateLimit, Rung).Ring)
    if (!Skipped.count({{o.Name, o.Time, o.DayMask}, o.Minute})) names.push_back(o.Name);
  return names;
}

bool TScheduleKeeper::AlarmsEdited(const std::vector<TScheduledAlarm>& before,
                                   const std::vector<TScheduledAlarm>& after) {
  const std::vector<TAlarmKey> was = Keys(before);
  const std::vector<TAlarmKey> is = Keys(after);
  Rung.Edited(was, is,
              LastWall ? LocalMinuteOf(*LastWall) + 1 : std::numeric_limits<int64_t>::min());
  const std::vector<std::optional<size_t>> edits = AlarmEdits(was, is);
  bool changed = false;
  for (auto it = Snoozes.begin(); it != Snoozes.end();) {
    std::vector<TAlertMember> members;
    for (const TAlertMember& m : it->Members) {
      const auto at = std::find(was.begin(), was.end(), m.Key());
      if (!m.Alarm || at == was.end()) {
        members.push_back(m);
        continue;
      }
      const std::optional<size_t> now = edits[static_cast<size_t>(at - was.begin())];
      changed = changed || !now || is[*now] != m.Key();
      if (now) members.push_back({is[*now].Name, is[*now].Time, is[*now].DayMask, true});
    }
    it->Members = std::move(members);
    it = it->Members.empty() ? Snoozes.erase(it) : it + 1;
  }
  const size_t skips = Skipped.size();
  // Without a walk yet no skip is too old.
  PruneSkips(Skipped, LastWall.value_or(0), after);
  if (Skipped.size() != skips) Changed = true;
  if (changed) Changed = true;
  return changed;
}

void TScheduleKeeper::Snooze(const std::vector<TRinging>& rang, int minutes, int64_t wall,
                             int64_t monotonicMs) {
  TSnooze snooze;
  snooze.DueMs = monotonicMs + minutes * 60000LL;
  snooze.DueWall = wall + minutes * 60LL;
  for (const TRinging& r : rang)
    for (const TAlertMember& m : r.Members)
      if (std::find(snooze.Members.begin(), snooze.Members.end(), m) == snooze.Members.end())
        snooze.Members.push_back(m);
  if (snooze.Members.empty()) return;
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
    if (left > 0 && left <= leadMs) return Names(snooze.Members);
  }
  return std::nullopt;
}

std::optional<TSkippedOccurrence> TScheduleKeeper::Skip(int64_t wall,
                                                        const TScheduledAlarm& alarm) {
  if (SkippedMinute(alarm)) return std::nullopt;
  const std::optional<TSkippedOccurrence> skip = SkipOf(wall, alarm);
  if (!skip) return std::nullopt;
  Skipped.insert(*skip);
  Changed = true;
  return skip;
}

bool TScheduleKeeper::Unskip(const TScheduledAlarm& alarm) {
  const TAlarmKey key{alarm.Name, alarm.Time, alarm.DayMask};
  const size_t before = Skipped.size();
  std::erase_if(Skipped, [&key](const TSkippedOccurrence& s) { return s.Alarm == key; });
  if (Skipped.size() == before) return false;
  Changed = true;
  return true;
}

std::optional<int64_t> TScheduleKeeper::SkippedMinute(const TScheduledAlarm& alarm) const {
  const TAlarmKey key{alarm.Name, alarm.Time, alarm.DayMask};
  for (const TSkippedOccurrence& s : Skipped)
    if (s.Alarm == key) return s.Minute;
  return std::nullopt;
}

void TScheduleKeeper::KeepCountdowns(std::vector<TKeptCountdown> countdowns) {
  if (countdowns == KeptCountdowns) return;
  KeptCountdowns = std::move(countdowns);
  Changed = true;
}

std::vector<TUpcoming> TScheduleKeeper::SnoozesAhead() const {
  std::vector<const TSnooze*> pending;
  for (const TSnooze& snooze : Snoozes) pending.push_back(&snooze);
  std::stable_sort(pending.begin(), pending.end(),
                   [](const TSnooze* a, const TSnooze* b) { return a->DueMs < b->DueMs; });
  std::vector<TUpcoming> ahead;
  for (const TSnooze* snooze : pending) ahead.push_back({Names(snooze->Members), snooze->DueWall});
  return ahead;
}

bool TScheduleKeeper::Dismiss(const std::string& name) {
  bool dropped = false;
  for (auto it = Snoozes.begin(); it != Snoozes.end();) {
    dropped =
        std::erase_if(it->Members, [&name](const TAlertMember& m) { return m.Name == name; }) ||
        dropped;
    it = it->Members.empty() ? Snoozes.erase(it) : it + 1;
  }
  if (dropped) Changed = true;
  return dropped;
}

bool TScheduleKeeper::DismissEarliest() {
  const auto first =
      std::min_element(Snoozes.begin(), Snoozes.end(),
                       [](const TSnooze& a, const TSnooze& b) { return a.DueMs < b.DueMs; });
  if (first == Snoozes.end()) return false;
  Snoozes.erase(first);
  Changed = true;
  return true;
}
