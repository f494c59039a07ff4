// What is due and what has been: the alarms due at a tick (late ones caught up within the late
// limit, older ones reported missed, none twice), the snoozes, and the state file that carries
// all of it across a restart. It keeps no timer and reads no clock: the engine hands in the
// wall and monotonic time of each tick.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "alarm_schedule.h"
#include "ringing.h"

class TScheduleKeeper {
 public:
  // stateFile: where the state is kept; empty: in memory only.
  explicit TScheduleKeeper(std::string stateFile);

  // --- The state file.
  // Takes what the last run kept: the record of what has rung, the snoozes, where the walk of
  // the first tick starts. A damaged file is said on stderr and replaced at the next save.
  void Load(int64_t wall, int64_t monotonicMs);
  // Something was answered or changed that the file must say.
  void MarkChanged() { Changed = true; }
  bool StateChanged() const { return Changed; }
  // Whether a walk has begun (a tick ran, or the last run said where it ended).
  bool HasWalked() const { return LastWall.has_value(); }
  // Writes the state when it changed, or the minute alive once a minute while something could
  // ring (pending); ringing: what rings unanswered, kept as not yet rung.
  void Save(int64_t wall, bool pending, const std::vector<TRinging>& ringing);

  // --- What is due.
  struct TDue {
    // Alarm occurrences (in minute order, then list order), then snoozes come back.
    std::vector<TRinging> Ring;
    // The alarm occurrences that came, rung or missed (an alarm without a day then switches
    // itself off).
    std::vector<TDueOccurrence> Came;
    // "Missed: …" when something came too late to ring; empty otherwise.
    std::string MissedReport;
    bool SnoozesChanged = false;
  };
  // The tick at wall: what is due since the last tick (or the last minute of the last run).
  TDue Tick(int64_t wall, int64_t monotonicMs, const std::vector<TScheduledAlarm>& alarms,
            int lateLimit);
  // The names of what the tick at minuteWall (the start of a minute) would ring; nothing is
  // taken.
  std::vector<std::string> DueAt(int64_t minuteWall, const std::vector<TScheduledAlarm>& alarms,
                                 int lateLimit) const;

  // --- Snoozes, due on the monotonic clock (time asleep included).
  void Snooze(const std::string& names, const std::string& time, int minutes, int64_t wall,
              int64_t monotonicMs);
  size_t PendingSnoozes() const { return Snoozes.size(); }
  // "HH:MM" of each pending snooze, the earliest first.
  std::vector<std::string> SnoozedUntil() const;
  std::optional<int64_t> NextSnoozeDueMs() const;
  // The names of a snooze due within leadMs of monotonicMs, if any.
  std::optional<std::string> SnoozeDueWithin(int64_t monotonicMs, int64_t leadMs) const;

 private:
  struct TSnooze {
    int64_t DueMs = 0;
    int64_t DueWall = 0;
    std::string Names;
    std::string Time;
    std::string Until;  // "07:40"
  };

  std::string StateFile;
  // The last tick's wall time and the occurrences that have rung or were reported.
  std::optional<int64_t> LastWall;
  TRungRecord Rung;
  std::vector<TSnooze> Snoozes;
  // The last minute written as alive, and whether the state changed since.
  std::optional<int64_t> AliveWritten;
  bool Changed = false;
  bool Warned = false;
};
