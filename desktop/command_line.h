// The program's command line. Parsed before anything else, so that --help and --version
// answer without a display.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "commands.h"
#include "requests.h"

struct TCommandLine {
  enum class TAction { Run, Help, Version, Error };
  TAction Action = TAction::Run;
  std::optional<TCommand> Command;  // none given: a later start asks for Show
  std::optional<TRequest> Request;  // --list, --add, ...: for the running instance
  std::string ConfigFile;           // --config, as given
  std::string Error;                // for TAction::Error, one line without the program name
  // Qt's own options (-style, -platform, -display, ...) are left for the application object;
  // these two decide how the display is reached.
  std::string QtPlatform;
  std::string QtDisplay;
};

// args: the arguments after the program name.
TCommandLine ParseCommandLine(const std::vector<std::string>& args);
std::string HelpText();
std::string VersionText();
