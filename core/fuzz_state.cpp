// Feeds any bytes to the state file's reader. Properties checked on every input: what is read
// holds only numbers a clock can give, writes out and reads back as itself, and a second
// write changes nothing.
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

bool InRange(int64_t value, int64_t last) {
  return value >= 0 && value <= last;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::optional<TKeptState> state = ParseState(text);
  if (!state) return 0;
  constexpr int64_t kLastWall = 253402300799;  // the end of the year 9999
  if (state->LastAlive) Check(InRange(*state->LastAlive, kLastWall), "alive out of range");
  for (const TPendingSnooze& s : state->Snoozes)
    Check(InRange(s.DueWall, kLastWall), "a snooze out of range");
  for (const TRungRecord::TEntry& e : state->Rung)
    Check(InRange(e.Minute, kLastWall / 60 + 24 * 60), "a rung minute out of range");

  const std::string written = SerializeState(*state);
  const std::optional<TKeptState> back = ParseState(written);
  Check(back.has_value(), "a written state does not read back");
  Check(SerializeState(*back) == written, "a second write changes the file");
  Check(back->LastAlive == state->LastAlive && back->Rung.size() == state->Rung.size() &&
            back->Snoozes.size() == state->Snoozes.size(),
        "a written state reads back other entries");
  return 0;
}
