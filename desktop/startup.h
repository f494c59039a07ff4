// The start of the program before any window: the command line, where the files are, and
// whether this start is the first instance or passes its command to the one running.
#pragma once

#include <memory>
#include <optional>

#include "command_line.h"
#include "desktop_paths.h"
#include "instance.h"

class TCommandServer;

struct TStartup {
  // Set when this process has nothing more to do: --help, --version, a bad option, or a
  // command passed on to the running instance.
  std::optional<int> ExitCode;
  TCommandLine CommandLine;
  TDesktopPaths Paths;
  std::unique_ptr<TInstanceLock> Lock;  // held for the whole run of the first instance
  int ListenFd = -1;
};

// Runs before the application object exists; answers the command line and forwards to a
// running instance without a display.
TStartup PrepareStart(int argc, char** argv);

// With the application object made: takes the D-Bus name and serves the socket. Returns an
// exit code when another instance owns the name (the command went to it).
std::optional<int> StartServing(TStartup& start, TCommandServer& server);
