// What is due and what has been: the alarms due at a tick (late ones caught up within the late
// limit, older ones reported missed, none twice), the snoozes, and the state file that carries
// all of it across a restart, with what rang unanswered. It keeps no timer and reads no clock:
// the engine hands in the wall and monotonic time of each tick.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "alarm_plan.h"
#include "alarm_schedule.h"
#include "ringing.h"
#include "state_file.h"

class TScheduleKeeper {
 public:
  // stateFile: where the state is kept; empty: in memory only.
  explicit TScheduleKeeper(std::string stateFile);

  // --- The state file.
  // Takes what the last run kept: what the schedule has walked, the snoozes, what rang
  // unanswered (due again at the first tick), the notification left open, where the walk of
  // the first tick starts. A damaged file is said on stderr and replaced at the next save.
  void Load(int64_t wall, int64_t monotonicMs);
  // Something was answered or changed that the file must say.
  void MarkChanged() { Changed = true; }
  bool StateChanged() const { return Changed; }
  // Whether a walk has begun (a tick ran, or the last run said where it ended).
  bool HasWalked() const { return LastWall.has_value(); }
  // The alert notification that is open, as the notifier names it ("" for none).
  const std::string& Notice() const { return OpenNotice; }
  void SetNotice(const std::string& notice);
  // Writes the state when it changed, or the minute alive once a minute while something could
  // ring (pending); ringing: what rings unanswered.
  void Save(int64_t wall, int64_t monotonicMs, bool pending, const std::vector<TRinging>& ringing);

  // --- What is due.
  struct TDue {
    // Alarm occurrences (in minute order, then list order), what the last run left
    // unanswered, then snoozes come back.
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
  // The alarm list was replaced: snoozes of an alarm deleted are dropped, those of one edited
  // go on under what it is now, and a new alarm is not taken as rung in minutes walked before.
  // True when a snooze changed.
  bool AlarmsEdited(const std::vector<TScheduledAlarm>& before,
                    const std::vector<TScheduledAlarm>& after);

  // --- Skips: an occurrence passed over, kept until its minute comes (it then neither rings
  // nor counts as missed). An edit of the alarm or switching it off drops its skip.
  // Skips the alarm's next occurrence; nullopt when it cannot (see SkipOf) or has a skip.
  std::optional<TSkippedOccurrence> Skip(int64_t wall, const TScheduledAlarm& alarm);
  // Takes the alarm's skip back; false when it had none.
  bool Unskip(const TScheduledAlarm& alarm);
  // The local minute of the occurrence the alarm skips, if it skips one.
  std::optional<int64_t> SkippedMinute(const TScheduledAlarm& alarm) const;
  const TSkips& Skips() const { return Skipped; }

  // --- Countdowns that run: kept so that the next start can go on with them or say that
  // they ran out meanwhile.
  void KeepCountdowns(std::vector<TKeptCountdown> countdowns);
  const std::vector<TKeptCountdown>& Countdowns() const { return KeptCountdowns; }
  // What the last run kept (once: it is handed over).
  std::vector<TKeptCountdown> TakeLastCountdowns() { return std::exchange(LastCountdowns, {}); }

  // --- Snoozes, due on the monotonic clock (time asleep included).
  // What rang comes back as one snooze after minutes.
  void Snooze(const std::vector<TRinging>& rang, int minutes, int64_t wall, int64_t monotonicMs);
  size_t PendingSnoozes() const { return Snoozes.size(); }
  // "HH:MM" of each pending snooze, the earliest first.
  std::vector<std::string> SnoozedUntil() const;
  std::optional<int64_t> NextSnoozeDueMs() const;
  // Each pending snooze: the names it rings for and when, the earliest first.
  std::vector<TUpcoming> SnoozesAhead() const;
  // Drops the alarm or countdown of that name from the pending snoozes; false when none had it.
  bool Dismiss(const std::string& name);
  // Drops the snooze that comes first; false when there is none.
  bool DismissEarliest();
  // The names of a snooze due within leadMs of monotonicMs, if any.
  std::optional<std::string> SnoozeDueWithin(int64_t monotonicMs, int64_t leadMs) const;

 private:
  struct TSnooze {
    int64_t DueMs = 0;
    int64_t DueWall = 0;
    std::vector<TAlertMember> Members;
    std::string Until;  // "07:40"
  };
  // Rings it, or reports it missed.
  void Take(TRinging::TKind kind, int64_t dueWall, std::vector<TAlertMember> members, int late,
            bool rings, TDue& due, std::vector<TDueOccurrence>& missed);

  std::string StateFile;
  // The last tick's wall time and what the schedule has walked.
  std::optional<int64_t> LastWall;
  std::optional<int64_t> LastMono;  // of the last tick of this run
  TRungRecord Rung;
  std::vector<TSnooze> Snoozes;
  std::vector<TKeptAlert> Unanswered;  // from the last run, until the first tick
  std::string OpenNotice;
  TSkips Skipped;
  std::vector<TKeptCountdown> KeptCountdowns;
  std::vector<TKeptCountdown> LastCountdowns;
  // The last minute written as alive, and whether the state changed since.
  std::optional<int64_t> AliveWritten;
  bool Changed = false;
  bool Warned = false;
};
