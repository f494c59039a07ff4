// Feeds any bytes to the parser of the command socket's request line, as the socket hands it
// over: up to and with the first newline, at most a request's length. Property checked on
// every input: a request is taken only when it names a command exactly.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "instance.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const size_t end = bytes.find('\n');
  const std::string line = bytes.substr(0, end == std::string::npos ? end : end + 1);
  const std::optional<TCommand> command = ParseRequest(line);
  if (!command) return 0;
  std::string name = line;
  while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
  if (name != CommandName(*command)) {
    std::fprintf(stderr, "fuzz_request: a request taken for a command it does not name\n");
    std::abort();
  }
  return 0;
}
