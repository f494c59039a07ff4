// The requests with arguments that a later start or a D-Bus caller makes of the running
// instance (list, add, switch on and off, skip, countdowns, dismiss a snooze), their answers,
// the checks of their arguments, and their one-line form on the local socket. Pure, so that
// the request line can be fuzzed on its own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class TVerb { List, Add, Enable, Disable, Skip, Timer, TimerStop, Dismiss };

struct TRequest {
  TVerb Verb = TVerb::List;
  bool Json = false;     // List
  std::string Name;      // Add, Enable, Disable, Skip, Dismiss
  std::string Time;      // Add: "HH:MM"
  std::string DayMask;   // Add: seven '0'/'1', Sunday first; "0000000" rings once
  int Timer = 0;         // Timer, TimerStop: 1 or 2
  std::string Duration;  // Timer: as ParseCountdownDuration takes it
  friend bool operator==(const TRequest&, const TRequest&) = default;
};

// What the running instance answers; a later start prints Text (to stdout when Code is 0, to
// stderr otherwise) and exits with Code.
struct TReply {
  int Code = 0;
  std::string Text;
  friend bool operator==(const TReply&, const TReply&) = default;
};
constexpr int kReplyDone = 0;
constexpr int kReplyFailed = 1;   // not done: not available, or config.cfg not written
constexpr int kReplyRefused = 2;  // a bad argument or an unknown name: nothing changed
TReply Done(std::string text = {});
TReply Failed(std::string text);
TReply Refused(std::string text);

// "List", "Add", ... as on the socket and the D-Bus method's name.
std::string_view VerbName(TVerb verb);

// The longest alarm name a request may give, in characters.
constexpr size_t kMaxNameChars = 255;
// A name a request may give: UTF-8, 1 to kMaxNameChars characters, no control characters.
// nullopt when it may, else why not.
std::optional<std::string> NameProblem(std::string_view name);
// "7:30", "07:30" to "07:30"; nullopt for anything but an hour 0 to 23 and a minute 00 to 59.
std::optional<std::string> AlarmTimeOf(std::string_view text);
// "mo,tu,fr", "mo-fr", "sa,su" (two-letter day names, any case, ranges in week order from
// Monday) to a day mask; nullopt for anything else.
std::optional<std::string> DayMaskOfDays(std::string_view text);
// D-Bus Add's days: as DayMaskOfDays takes them, "once" for none, or empty for every day.
std::optional<std::string> DayMaskOfDaysArgument(std::string_view text);
// The days of a mask as that argument gives them ("mo,tu,we,th,fr", "once", "" for every day).
std::string DaysArgumentOf(std::string_view mask);
// 1 or 2 from "1" or "2".
std::optional<int> TimerNumber(std::string_view text);
// Checks a request's arguments as they come from outside (the socket, D-Bus): nullopt when it
// may be carried out, else the refusal.
std::optional<TReply> CheckRequest(const TRequest& request);

// The request as one line for the socket, "\n" included: the verb, then its arguments, each
// with %, blanks, control characters and DEL written as %XX.
std::string RequestLine(const TRequest& request);
// A line as the socket received it (with or without its "\n") to its request; nullopt for a
// line of any other form. The arguments are not checked (CheckRequest does).
std::optional<TRequest> ParseRequestLine(std::string_view line);

// The answer on the socket: "reply CODE LENGTH\n" and LENGTH bytes of text.
std::string ReplyBytes(const TReply& reply);
// The header line of an answer ("reply 0 12", without "\n"): its code and length.
struct TReplyHeader {
  int Code = 0;
  size_t Length = 0;
};
std::optional<TReplyHeader> ParseReplyHeader(std::string_view line);
// The longest answer a later start takes.
constexpr size_t kMaxReplyBytes = 8 << 20;
// The longest request line: room for the longest name with every byte written as %XX.
constexpr size_t kMaxRequestLine = 4096;
