// Feeds any bytes to the command-line parser, as arguments split at NUL bytes. Properties
// checked on every input: an error says why, a settings file is one that was given, and a
// request the line makes (--list, --add, ...) is one the running instance takes, that crosses
// the socket as one line and reads back there as itself.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "command_line.h"
#include "requests.h"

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
  if (line.Request) {
    Check(!CheckRequest(*line.Request), "a request the instance would refuse");
    const std::string written = RequestLine(*line.Request);
    Check(written.size() <= kMaxRequestLine, "a request longer than the socket takes");
    Check(ParseRequestLine(written) == line.Request, "a request that does not read back");
  }

  return 0;
}
