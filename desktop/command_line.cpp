/*
 * Turns the argument list into one TCommandLine in a single pass from left to right. The first bad
 * argument ends the pass with an Error result, so it wins even over an earlier --help. Help and
 * version are only noted on the way and decided after the loop.
 */
#include "command_line.h"

#include <array>
#include <utility>

#ifndef DAWNROOK_VERSION
// Must be a string literal when the build sets it, since VersionText joins it to its neighbours at
// compile time.
#define DAWNROOK_VERSION "unknown"
#endif

namespace {

constexpr std::array<std::pair<std::string_view, TCommand>, 5> kCommandOptions = {{
    {"--show", TCommand::Show},
    {"--configure", TCommand::Configure},
    {"--silence", TCommand::Silence},
    {"--snooze", TCommand::Snooze},
    {"--quit", TCommand::Quit},
}};

// Starts from a fresh line, so a command or file name parsed before the error is not passed on.
TCommandLine Fail(std::string why) {
  TCommandLine line;
  line.Action = TCommandLine::TAction::Error;
  line.Error = std::move(why);
  return line;
}

}  // namespace

TCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  TCommandLine line;
  bool help = false;
  bool version = false;
  bool configGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      help = true;
      continue;
    }
    if (arg == "--version") {
      version = true;
      continue;
    }
    if (arg == "--config" || arg.starts_with("--config=")) {
      std::string value;
      if (arg == "--config") {
        if (i + 1 >= args.size()) return Fail("option '--config' needs a file name");
        // The next argument is taken whatever it looks like: "--config --quit" names a file
        // "--quit" and gives no command.
        value = args[++i];
      } else {
        value = arg.substr(9);
      }
      if (value.empty()) return Fail("option '--config' needs a file name");
      if (configGiven) return Fail("option '--config' given twice");
      configGiven = true;
      line.ConfigFile = value;
      continue;
    }
    bool known = false;
    for (const auto& [name, command] : kCommandOptions) {
      if (arg != name) continue;
      // The same command twice is accepted; only two different ones clash, and the table is
      // searched again for the first one's spelling.
      if (line.Command && *line.Command != command) {
        std::string first;
        for (const auto& [n, c] : kCommandOptions)
          if (c == *line.Command) first = n;
        return Fail("options '" + first + "' and '" + arg + "' exclude each other");
      }
      line.Command = command;
      known = true;
    }
    if (known) continue;
    if (arg.starts_with("-")) return Fail("unknown option '" + arg + "'");
    return Fail("unexpected argument '" + arg + "'");
  }
  // Help wins over version when both are given; a command or file given with them stays in the
  // line.
  if (help) {
    line.Action = TCommandLine::TAction::Help;
  } else if (version) {
    line.Action = TCommandLine::TAction::Version;
  }
  return line;
}

std::string HelpText() {
  return "Usage: dawnrook [OPTION]\n"
         "A desktop alarm clock. One instance runs per user session: a later start passes\n"
         "its command to the running one and exits.\n"
         "\n"
         "  --config FILE  use FILE as the settings file\n"
         "  --show         show the clock and bring it to the front (the default)\n"
         "  --configure    open the configuration dialog\n"
         "  --silence      stop a ringing alarm\n"
         "  --snooze       silence a ringing alarm and ring it again after the snooze time\n"
         "  --quit         end the running instance\n"
         "  --help         print this help and exit\n"
         "  --version      print the version and exit\n";
}

std::string VersionText() {
  return "dawnrook " DAWNROOK_VERSION "\n";
}
