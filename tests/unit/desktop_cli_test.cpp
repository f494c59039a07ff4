// The command line: options, the one command of a start, and the mistakes it refuses.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "command_line.h"

namespace {

using TAction = TCommandLine::TAction;

// Each row is checked on action, command and config file at once, so the fields a row leaves empty
// must stay empty too. Asking for help outranks the version and a command, yet the command is
// still recorded: "--quit --help" gives Help together with Quit.
TEST(CommandLine, Accepted) {
  struct Case {
    std::vector<std::string> Args;
    TAction Action;
    std::optional<TCommand> Command;
    std::string Config;
  };
  // Repeating an option that names the same command is accepted; two different commands are
  // refused in the next test. Whatever follows "--config" is taken as its value, even when it
  // looks like an option.
  const Case cases[] = {
      {{}, TAction::Run, std::nullopt, ""},
      {{"--show"}, TAction::Run, TCommand::Show, ""},
      {{"--configure"}, TAction::Run, TCommand::Configure, ""},
      {{"--silence"}, TAction::Run, TCommand::Silence, ""},
      {{"--snooze"}, TAction::Run, TCommand::Snooze, ""},
      {{"--quit"}, TAction::Run, TCommand::Quit, ""},
      {{"--quit", "--quit"}, TAction::Run, TCommand::Quit, ""},
      {{"--config", "a b.cfg"}, TAction::Run, std::nullopt, "a b.cfg"},
      {{"--config=/x/c.cfg", "--configure"}, TAction::Run, TCommand::Configure, "/x/c.cfg"},
      {{"--config", "--show"}, TAction::Run, std::nullopt, "--show"},  // a file of that name
      {{"--help"}, TAction::Help, std::nullopt, ""},
      {{"-h"}, TAction::Help, std::nullopt, ""},
      {{"--version"}, TAction::Version, std::nullopt, ""},
      {{"--quit", "--help"}, TAction::Help, TCommand::Quit, ""},
      {{"--version", "--help"}, TAction::Help, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Args));
    const TCommandLine line = ParseCommandLine(c.Args);
    EXPECT_EQ(line.Action, c.Action) << line.Error;
    EXPECT_EQ(line.Command, c.Command);
    EXPECT_EQ(line.ConfigFile, c.Config);
  }
}

TEST(CommandLine, Refused) {
  struct Case {
    std::vector<std::string> Args;
    const char* Error;
  };
  // The row "--help --bogus" shows that help does not end the scan: a later unknown option still
  // turns the result into an error. The two exclusion rows expect the options in the order they
  // were given.
  const Case cases[] = {
      {{"--frobnicate"}, "unknown option '--frobnicate'"},
      {{"-x"}, "unknown option '-x'"},
      {{"--help", "--bogus"}, "unknown option '--bogus'"},
      {{"file.cfg"}, "unexpected argument 'file.cfg'"},
      {{"--config"}, "option '--config' needs a file name"},
      {{"--config="}, "option '--config' needs a file name"},
      {{"--config", "a", "--config", "b"}, "option '--config' given twice"},
      {{"--show", "--quit"}, "options '--show' and '--quit' exclude each other"},
      {{"--silence", "--configure"}, "options '--silence' and '--configure' exclude each other"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Args));
    const TCommandLine line = ParseCommandLine(c.Args);
    EXPECT_EQ(line.Action, TAction::Error);
    EXPECT_EQ(line.Error, c.Error);
  }
}

TEST(CommandLine, RequestsForTheRunningInstance) {
  const auto request = [](TVerb verb, std::string name = {}) {
    TRequest r;
    r.Verb = verb;
    r.Name = std::move(name);
    return r;
  };
  TRequest json = request(TVerb::List);
  json.Json = true;
  TRequest weekdays = request(TVerb::Add, "Wake up");
  weekdays.Time = "07:05";
  weekdays.DayMask = "0111110";
  TRequest daily = weekdays;
  daily.DayMask = "1111111";
  TRequest once = weekdays;
  once.DayMask = "0000000";
  TRequest timer = request(TVerb::Timer);
  timer.Timer = 2;
  timer.Duration = "1h30m";
  TRequest stop = request(TVerb::TimerStop);
  stop.Timer = 1;
  struct Case {
    std::vector<std::string> Args;
    TRequest Request;
  };
  const Case cases[] = {
      {{"--list"}, request(TVerb::List)},
      {{"--json", "--list"}, json},
      {{"--add", "Wake up", "7:05", "--days", "mo-fr"}, weekdays},
      {{"--days=mo,tu,we,th,fr", "--add", "Wake up", "07:05"}, weekdays},
      {{"--add", "Wake up", "07:05"}, daily},
      {{"--add", "Wake up", "07:05", "--once"}, once},
      {{"--enable", "--once"}, request(TVerb::Enable, "--once")},  // a name, taken as given
      {{"--disable", "Wake"}, request(TVerb::Disable, "Wake")},
      {{"--skip", "Wake"}, request(TVerb::Skip, "Wake")},
      {{"--dismiss", "Wake"}, request(TVerb::Dismiss, "Wake")},
      {{"--timer", "2", "1h30m"}, timer},
      {{"--timer-stop", "1", "--config", "c.cfg"}, stop},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Args));
    const TCommandLine line = ParseCommandLine(c.Args);
    ASSERT_EQ(line.Action, TAction::Run) << line.Error;
    EXPECT_EQ(line.Request, c.Request);
    EXPECT_FALSE(line.Command);
  }
}

TEST(CommandLine, QtsOwnOptionsAreLeftToQt) {
  struct Case {
    std::vector<std::string> Args;
    std::string Platform;
    std::string Display;
  };
  const Case cases[] = {
      {{"-reverse"}, "", ""},
      {{"-style", "Fusion", "--show"}, "", ""},
      {{"-style=Fusion", "--stylesheet", "a.qss", "-widgetcount"}, "", ""},
      {{"-platform", "offscreen"}, "offscreen", ""},
      {{"--platform=xcb:nomitshm", "-display", ":3"}, "xcb:nomitshm", ":3"},
      {{"-qwindowgeometry", "100x100+0+0", "-qwindowtitle", "x", "-session", "s1"}, "", ""},
      {{"-name", "clock", "-geometry", "+5+5", "-qmljsdebugger=port:1"}, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Args));
    const TCommandLine line = ParseCommandLine(c.Args);
    ASSERT_EQ(line.Action, TAction::Run) << line.Error;
    EXPECT_EQ(line.QtPlatform, c.Platform);
    EXPECT_EQ(line.QtDisplay, c.Display);
  }
  EXPECT_EQ(ParseCommandLine({"-style"}).Error, "option '-style' needs a value");
  EXPECT_EQ(ParseCommandLine({"-reverse=1"}).Error, "unknown option '-reverse=1'");
  EXPECT_EQ(ParseCommandLine({"-qmljsdebugger"}).Error, "unknown option '-qmljsdebugger'");
  EXPECT_EQ(ParseCommandLine({"---style", "x"}).Error, "unknown option '---style'");
}

TEST(CommandLine, RequestsRefused) {
  struct Case {
    std::vector<std::string> Args;
    const char* Error;
  };
  const Case cases[] = {
      {{"--add", "Wake"}, "option '--add' needs a name and a time, HH:MM"},
      {{"--add", "Wake", "24:00"},
       "option '--add': '24:00' is no time of day: give HH:MM, 00:00 to 23:59"},
      {{"--add", "", "07:00"}, "option '--add': an alarm name cannot be empty"},
      {{"--add", "a\nb", "07:00"}, "option '--add': an alarm name cannot hold control characters"},
      {{"--add", "W", "07:00", "--days", "mo,fr", "--once"},
       "options '--days' and '--once' are given once, one of them"},
      {{"--add", "W", "07:00", "--days", "weekdays"},
       "option '--days': 'weekdays' is no list of days such as mo,tu,fr or mo-fr"},
      {{"--add", "W", "07:00", "--days"}, "option '--days' needs days"},
      {{"--enable"}, "option '--enable' needs an alarm name"},
      {{"--list", "--json", "--show"}, "options '--list' and '--show' exclude each other"},
      {{"--quit", "--list"}, "options '--quit' and '--list' exclude each other"},
      {{"--list", "--list"}, "option '--list' given twice"},
      {{"--json"}, "option '--json' goes with '--list' only"},
      {{"--list", "--once"}, "options '--days' and '--once' go with '--add' only"},
      {{"--timer", "1"}, "option '--timer' needs a countdown, 1 or 2, and a length such as 10m"},
      {{"--timer", "0", "10m"},
       "option '--timer': '0' is no countdown: there are countdowns 1 and 2"},
      {{"--timer", "1", "10"}, "option '--timer': '10' needs a unit: 10m, 90s, 1h30m"},
      {{"--timer-stop", "x"},
       "option '--timer-stop': 'x' is no countdown: there are countdowns 1 and 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Args));
    const TCommandLine line = ParseCommandLine(c.Args);
    EXPECT_EQ(line.Action, TAction::Error);
    EXPECT_EQ(line.Error, c.Error);
  }
}

TEST(CommandLine, HelpNamesEveryOption) {
  const std::string help = HelpText();
  for (const char* option :
       {"--config FILE", "--show", "--configure", "--silence", "--quit", "--help", "--version",
        "--list [--json]", "--add NAME HH:MM [--days mo,tu,...|--once]", "--enable NAME",
        "--disable NAME", "--skip NAME", "--dismiss NAME", "--timer 1|2 DURATION",
        "--timer-stop 1|2"})
    EXPECT_NE(help.find(option), std::string::npos) << option;
  EXPECT_EQ(VersionText().rfind("dawnrook ", 0), 0u);
}

// The manual's EXIT STATUS names every command that fails with nothing running.
TEST(CommandLine, ManualNamesEveryCommandThatNeedsAnInstance) {
  std::ifstream in(std::string(DAWNROOK_FIXTURES) + "/../../data/dawnrook.1");
  ASSERT_TRUE(in);
  std::ostringstream text;
  text << in.rdbuf();
  const std::string manual = text.str();
  const size_t from = manual.find(".SH EXIT STATUS");
  ASSERT_NE(from, std::string::npos);
  // When the section is the last one, find gives npos; npos minus from is still a huge length, and
  // substr cuts it at the end of the text.
  const std::string section = manual.substr(from, manual.find("\n.SH", from + 1) - from);
  for (TCommand command :
       {TCommand::Show, TCommand::Configure, TCommand::Silence, TCommand::Snooze, TCommand::Quit}) {
    std::string option = "\\-\\-" + std::string(CommandName(command));
    // The manual writes a dash as backslash and dash, so the prefix takes four characters and
    // index 4 is the command's first letter: Show becomes \-\-show.
    option[4] = static_cast<char>(option[4] - 'A' + 'a');
    // The comparison works both ways: a command that needs no running instance must be absent from
    // the section.
    EXPECT_EQ(section.find(option) != std::string::npos, CommandNeedsInstance(command)) << option;
  }
}

}  // namespace
