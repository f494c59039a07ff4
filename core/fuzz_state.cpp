// Feeds any bytes to the state file's reader. Properties checked on every input: what is read
// holds only numbers a clock can give, writes out and reads back as itself, and a second
// write changes nothing.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "state_file.h"

namespace {

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz_state: %s\n", what);
  std::abort();
}

bool InRange(int64_t value, int64_t first, int64_t last) {
  return value >= first && value <= last;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::optional<TKeptState> state = ParseState(text);
  if (!state) return 0;
  constexpr int64_t kLastWall = 253402300799;  // the end of the year 9999
  // Local minutes of the same years, a day to spare either side for the zone.
  constexpr int64_t kFirstMinute = -24 * 60;
  constexpr int64_t kLastMinute = kLastWall / 60 + 24 * 60;
  if (state->LastAlive) Check(InRange(*state->LastAlive, 0, kLastWall), "alive out of range");
  for (const auto* alerts : {&state->Snoozes, &state->Unanswered})
    for (const TKeptAlert& a : *alerts)
      Check(InRange(a.DueWall, 0, kLastWall), "an alert's moment out of range");
  for (const TKeptCountdown& c : state->Countdowns)
    Check((c.Timer == 1 || c.Timer == 2) && InRange(c.EndsWall, 0, kLastWall),
          "a countdown out of range");
  for (const TSkippedOccurrence& skip : state->Skips)
    Check(InRange(skip.Minute, kFirstMinute, kLastMinute), "a skip out of range");
  for (const TKeptSpan& s : state->Walked) {
    Check(InRange(s.From, kFirstMinute, kLastMinute) && InRange(s.To, s.From, kLastMinute),
          "a walked span out of range");
    Check(InRange(s.FromAge, 0, kLastWall) && InRange(s.ToAge, 0, kLastWall),
          "a walked span's age out of range");
  }

  // Written, the spans come in their order of age, and a name as a hand-edited first-version
  // file gave it is made one line; after that, what is written writes out again as itself.
  const std::string written = SerializeState(*state);
  const std::optional<TKeptState> back = ParseState(written);
  Check(back.has_value(), "a written state does not read back");
  const auto members = [](const std::vector<TKeptAlert>& alerts) {
    size_t n = 0;
    for (const TKeptAlert& a : alerts) n += a.Members.size();
    return n;
  };
  Check(back->LastAlive == state->LastAlive &&
            std::is_permutation(back->Walked.begin(), back->Walked.end(), state->Walked.begin(),
                                state->Walked.end()) &&
            back->Snoozes.size() == state->Snoozes.size() &&
            back->Unanswered.size() == state->Unanswered.size() &&
            members(back->Snoozes) == members(state->Snoozes) &&
            members(back->Unanswered) == members(state->Unanswered) &&
            back->Countdowns == state->Countdowns,
        "a written state reads back other entries");
  Check(SerializeState(*back) == written, "a second write changes the file");
  return 0;
}
