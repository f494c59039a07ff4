// The requests with arguments: their checks, their line on the socket (both ways, and lines
// of any other form refused), and the answer's header.
#include <gtest/gtest.h>

#include <functional>

#include "requests.h"

namespace {

TRequest Request(TVerb verb, std::string name = {}) {
  TRequest r;
  r.Verb = verb;
  r.Name = std::move(name);
  return r;
}

TEST(Requests, ArgumentsAPersonGives) {
  EXPECT_EQ(AlarmTimeOf("07:30"), "07:30");
  EXPECT_EQ(AlarmTimeOf("7:30"), "07:30");
  EXPECT_EQ(AlarmTimeOf("0:00"), "00:00");
  EXPECT_EQ(AlarmTimeOf("23:59"), "23:59");
  for (const char* bad : {"24:00", "07:60", "7:5", "0730", "07:30:00", ":30", "-1:30", "ab:cd",
                          "007:30", "07 :30", ""})
    EXPECT_FALSE(AlarmTimeOf(bad)) << bad;

  EXPECT_EQ(DayMaskOfDays("mo,tu,we,th,fr"), "0111110");
  EXPECT_EQ(DayMaskOfDays("mo-fr"), "0111110");
  EXPECT_EQ(DayMaskOfDays("SA,su"), "1000001");
  EXPECT_EQ(DayMaskOfDays("fr-su"), "1000011");
  EXPECT_EQ(DayMaskOfDays("mo,mo"), "0100000");
  for (const char* bad : {"", "mon", "mo,", ",mo", "su-mo", "mo-", "xx", "mo tu", "mo;tu"})
    EXPECT_FALSE(DayMaskOfDays(bad)) << bad;

  for (const char* mask : {"0111110", "1000001", "0000000", "1111111", "0000001"})
    EXPECT_EQ(DayMaskOfDaysArgument(DaysArgumentOf(mask)), mask) << mask;
  EXPECT_EQ(DaysArgumentOf("0111110"), "mo,tu,we,th,fr");
  EXPECT_EQ(DaysArgumentOf("1000001"), "sa,su");
  EXPECT_FALSE(DayMaskOfDaysArgument("never"));

  EXPECT_EQ(TimerNumber("1"), 1);
  EXPECT_EQ(TimerNumber("2"), 2);
  for (const char* bad : {"0", "3", "01", "", "one"}) EXPECT_FALSE(TimerNumber(bad)) << bad;

  EXPECT_FALSE(NameProblem("Wake"));
  EXPECT_FALSE(NameProblem("Caf\xc3\xa9 \xf0\x9f\x94\x94"));
  EXPECT_FALSE(NameProblem(std::string(255, 'a')));
  EXPECT_EQ(NameProblem(""), "an alarm name cannot be empty");
  EXPECT_EQ(NameProblem(std::string(256, 'a')), "an alarm name has at most 255 characters");
  EXPECT_EQ(NameProblem("a\nb"), "an alarm name cannot hold control characters");
  EXPECT_EQ(NameProblem("bad \xff"), "an alarm name must be UTF-8 text");
}

TEST(Requests, ChecksRefuseWhatComesWrongFromOutside) {
  TRequest add = Request(TVerb::Add, "Wake");
  add.Time = "07:30";
  add.DayMask = "0111110";
  EXPECT_FALSE(CheckRequest(add));
  TRequest timer = Request(TVerb::Timer);
  timer.Timer = 1;
  timer.Duration = "10m";
  EXPECT_FALSE(CheckRequest(timer));
  struct TCase {
    std::function<void(TRequest&)> Change;
    TRequest Base;
    const char* Why;
  };
  const TCase cases[] = {
      {[](TRequest& r) { r.Time = "25:00"; }, add,
       "'25:00' is no time of day: give HH:MM, 00:00 to 23:59"},
      {[](TRequest& r) { r.DayMask = "01111"; }, add, "'01111' is no set of days"},
      {[](TRequest& r) { r.DayMask = "0111112"; }, add, "'0111112' is no set of days"},
      {[](TRequest& r) { r.Name.clear(); }, add, "an alarm name cannot be empty"},
      {[](TRequest& r) { r.Timer = 3; }, timer, "there are countdowns 1 and 2 only"},
      {[](TRequest& r) { r.Duration = "ten"; }, timer,
       "'ten' needs a number before each unit: 10m, 90s, 1h30m"},
      {[](TRequest& r) {
         r.Verb = TVerb::TimerStop;
         r.Timer = 0;
       },
       timer, "there are countdowns 1 and 2 only"},
      {[](TRequest& r) { r.Name = "x\ty"; }, Request(TVerb::Skip),
       "an alarm name cannot hold control characters"},
  };
  for (const TCase& c : cases) {
    TRequest r = c.Base;
    c.Change(r);
    EXPECT_EQ(CheckRequest(r), Refused(c.Why));
  }
}

TEST(Requests, EveryRequestCrossesTheSocketAsItIs) {
  TRequest list = Request(TVerb::List);
  TRequest json = list;
  json.Json = true;
  TRequest add = Request(TVerb::Add, "Wake up % now\t\x7f \xc3\xa9");
  add.Time = "07:30";
  add.DayMask = "0000000";
  TRequest timer = Request(TVerb::Timer);
  timer.Timer = 2;
  timer.Duration = "1h 30m";
  TRequest stop = Request(TVerb::TimerStop);
  stop.Timer = 1;
  const TRequest requests[] = {list,
                               json,
                               add,
                               Request(TVerb::Enable, "Wake"),
                               Request(TVerb::Disable, " lead and trail "),
                               Request(TVerb::Skip, "x"),
                               Request(TVerb::Dismiss, "100%"),
                               timer,
                               stop};
  for (const TRequest& r : requests) {
    const std::string line = RequestLine(r);
    ASSERT_TRUE(line.ends_with("\n"));
    EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
    EXPECT_EQ(ParseRequestLine(line), r) << line;
  }
  EXPECT_EQ(RequestLine(add), "Add Wake%20up%20%25%20now%09%7F%20\xc3\xa9 07:30 0000000\n");
}

TEST(Requests, LinesOfAnyOtherFormAreRefused) {
  const std::string lines[] = {"",
                               "\n",
                               "list\n",
                               "List JSON\n",
                               "List json extra\n",
                               "Add Wake 07:30\n",
                               "Enable\n",
                               "Enable a b\n",
                               "Enable a%2\n",
                               "Enable a%zz\n",
                               "Enable a\tb\n",
                               "Timer x 10m\n",
                               "Timer 1\n",
                               "TimerStop\n",
                               "TimerStop 1234\n",
                               "Show\n",
                               "Enable Wake\n\n",
                               std::string("Enable W\0ke\n", 12)};
  for (const std::string& line : lines) {
    EXPECT_FALSE(ParseRequestLine(line)) << line;
  }
  EXPECT_TRUE(ParseRequestLine("Enable Wake\r\n"));
  EXPECT_TRUE(ParseRequestLine("Enable " + std::string(kMaxRequestLine - 8, 'a')));
  EXPECT_FALSE(ParseRequestLine("Enable " + std::string(kMaxRequestLine, 'a')));
}

TEST(Requests, TheAnswersHeader) {
  EXPECT_EQ(ReplyBytes(Refused("no alarm named 'x'")), "reply 2 18\nno alarm named 'x'");
  EXPECT_EQ(ReplyBytes(Done()), "reply 0 0\n");
  const std::optional<TReplyHeader> header = ParseReplyHeader("reply 1 42");
  ASSERT_TRUE(header);
  EXPECT_EQ(header->Code, 1);
  EXPECT_EQ(header->Length, 42u);
  for (const char* bad : {"", "reply", "reply 0", "reply x 1", "reply 0 -1", "reply 0 1 2", "true",
                          "reply 0 999999999", "reply  0 1"})
    EXPECT_FALSE(ParseReplyHeader(bad)) << bad;
}

}  // namespace
