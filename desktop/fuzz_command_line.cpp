// Feeds any bytes to the command-line parser, as arguments split at NUL bytes. Properties
// checked on every input: an error says why, and a settings file is one that was given.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "command_line.h"

namespace {

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz_command_line: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  std::vector<std::string> args;
  size_t from = 0;
  while (from <= bytes.size()) {
    const size_t nul = std::min(bytes.find('\0', from), bytes.size());
    args.push_back(bytes.substr(from, nul - from));
    from = nul + 1;
  }
  const TCommandLine line = ParseCommandLine(args);
  const bool failed = line.Action == TCommandLine::TAction::Error;
  Check(failed == !line.Error.empty(), "an error without a reason, or a reason without one");
  if (!line.ConfigFile.empty())
    Check(std::find(args.begin(), args.end(), line.ConfigFile) != args.end() ||
              std::any_of(args.begin(), args.end(),
                          [&](const std::string& a) { return a.ends_with("=" + line.ConfigFile); }),
          "a settings file that was not given");

  return 0;
}
