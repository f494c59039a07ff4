// What the program keeps between runs, apart from the settings: the spans of minutes the
// schedule has walked, the pending snoozes, what rang unanswered when the program ended, the
// alert notification it left open, the occurrences to skip, the countdowns that ran, and the
// last minute it was alive. A small text file of its
// own, never inside config.cfg; its size does not grow with the number of alarms or days.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "alarm_schedule.h"
#include "wake_schedule.h"

// One of what a snooze or an alert rings for: an alarm (by its identity) or a countdown.
struct TAlertMember {
  std::string Name;
  std::string Time;     // "HH:MM": the alarm's, or when the countdown ran out
  std::string DayMask;  // the alarm's days
  bool Alarm = true;
  friend bool operator==(const TAlertMember&, const TAlertMember&) = default;
  TAlarmKey Key() const { return {Name, Time, DayMask}; }
};

// A snooze pending, or something that rang and was not answered.
struct TKeptAlert {
  enum TKind { Alarm, Snooze, Timer };
  TKind Kind = Snooze;
  int64_t DueWall = 0;  // seconds since the epoch: when it came (or comes) due
  std::vector<TAlertMember> Members;
  friend bool operator==(const TKeptAlert&, const TKeptAlert&) = default;
};

struct TKeptSpan {
  int64_t From = 0;  // local minutes
  int64_t To = 0;
  // Seconds between walking each end and the last minute alive.
  int64_t FromAge = 0;
  int64_t ToAge = 0;
  friend bool operator==(const TKeptSpan&, const TKeptSpan&) = default;
};

// A countdown that ran when the program ended: when it runs out.
struct TKeptCountdown {
  int Timer = 1;
  int64_t EndsWall = 0;
  friend bool operator==(const TKeptCountdown&, const TKeptCountdown&) = default;
};

struct TKeptState {
  std::optional<int64_t> LastAlive;  // wall second of the last minute alive
  std::vector<TKeptSpan> Walked;
  std::vector<TKeptAlert> Snoozes;
  std::vector<TKeptAlert> Unanswered;
  std::string Notice;  // the alert notification left open, as the notifier names it
  TSkips Skips;        // occurrences the user chose to skip, not yet come
  std::vector<TKeptCountdown> Countdowns;
  friend bool operator==(const TKeptState&, const TKeptState&) = default;
};

// The most the reader takes, and so the most the writer writes.
constexpr size_t kStateFileLimit = size_t{16} << 20;

// The text of the file. What does not fit within limit is left out, the least needed first:
// the spans walked longest ago, then the last of the snoozes and unanswered alerts.
std::string SerializeState(const TKeptState& state, size_t limit = kStateFileLimit);
// nullopt for text that is not a state file of ours (damaged or foreign). The first version's
// files are read too.
std::optional<TKeptState> ParseState(const std::string& text);

// Reads the file: nullopt with no error when it does not exist; nullopt and the reason when it
// cannot be read, is not a regular file, or is not ours.
std::optional<TKeptState> ReadStateFile(const std::string& path, std::string* error);
// Replaces the file atomically, its folder made (0700) first; false and the reason on failure.
bool WriteStateFile(const std::string& path, const TKeptState& state, std::string* error);
