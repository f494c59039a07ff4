// Feeds any bytes to the parsers of the command socket's lines, as the socket hands them over:
// up to and with the first newline, at most a request line's length; and to the parser of an
// answer's header, which a later start reads. Properties checked on every input: a command is
// taken only when the line names it exactly, a request with arguments writes out as a line
// that reads back as itself, and its checks never fail to answer.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "instance.h"
#include "requests.h"

namespace {

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz_request: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const size_t end = bytes.find('\n');
  std::string line = bytes.substr(0, end == std::string::npos ? end : end + 1);
  if (line.size() > kMaxRequestLine) line.resize(kMaxRequestLine);

  if (const std::optional<TCommand> command = ParseRequest(line)) {
    std::string name = line;
    while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
    Check(name == CommandName(*command), "a command taken from a line that does not name it");
  }
  if (const std::optional<TRequest> request = ParseRequestLine(line)) {
    const std::string written = RequestLine(*request);
    Check(!written.empty() && written.back() == '\n' && written.find('\n') == written.size() - 1,
          "a request written as more than one line");
    const std::optional<TRequest> back = ParseRequestLine(written);
    Check(back.has_value() && *back == *request, "a request does not read back as itself");
    if (const std::optional<TReply> refusal = CheckRequest(*request))
      Check(refusal->Code != kReplyDone && !refusal->Text.empty(), "a refusal without a reason");
  }
  if (const std::optional<TReplyHeader> header = ParseReplyHeader(line))
    Check(header->Length <= kMaxReplyBytes, "an answer longer than a start takes");
  return 0;
}
