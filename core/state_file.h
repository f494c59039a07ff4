// What the program keeps between runs, apart from the settings: the occurrences that have
// rung or were reported, the pending snoozes and the last minute it was alive. A small text
// file of its own, never inside config.cfg.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "alarm_schedule.h"

struct TPendingSnooze {
  int64_t DueWall = 0;  // seconds since the epoch
  std::string Summary;  // the names it rings under
  std::string Time;     // the time the alert first rang for, "HH:MM"
  friend bool operator==(const TPendingSnooze&, const TPendingSnooze&) = default;
};

struct TKeptState {
  std::optional<int64_t> LastAlive;  // wall second of the last minute alive
  std::vector<TRungRecord::TEntry> Rung;
  std::vector<TPendingSnooze> Snoozes;
  friend bool operator==(const TKeptState&, const TKeptState&) = default;
};

std::string SerializeState(const TKeptState& state);
// nullopt for text that is not a state file of ours (damaged or foreign).
std::optional<TKeptState> ParseState(const std::string& text);

// Reads the file: nullopt with no error when it does not exist; nullopt and the reason when it
// cannot be read, is not a regular file, or is not ours.
std::optional<TKeptState> ReadStateFile(const std::string& path, std::string* error);
// Replaces the file atomically, its folder made (0700) first; false and the reason on failure.
bool WriteStateFile(const std::string& path, const TKeptState& state, std::string* error);
