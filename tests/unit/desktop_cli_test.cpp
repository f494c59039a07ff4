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

TEST(CommandLine, HelpNamesEveryOption) {
  const std::string help = HelpText();
  for (const char* option :
       {"--config FILE", "--show", "--configure", "--silence", "--quit", "--help", "--version"})
    EXPECT_NE(help.find(option), std::string::npos) << option;
  // rfind with position 0 can match only at the start, so this is a prefix test.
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
