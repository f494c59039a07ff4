// Where the program's files are. Portable: the sound files lie beside the executable, and so
// does config.cfg. Installed: the sounds come from ../share/dawnrook/ and the settings from
// the user's configuration folder. Pure functions of the environment, so tests set it.
#pragma once

#include <functional>
#include <string>

struct TPathEnv {
  std::string Home;
  std::string XdgConfigHome;
  std::string XdgStateHome;
  std::string XdgCacheHome;
  std::string XdgRuntimeDir;
  std::string Cwd;  // for a relative --config
  unsigned Uid = 0;
};

struct TDesktopPaths {
  bool Portable = true;
  std::string ConfigFile;
  std::string ConfigDir;  // made at the first write (installed layout only), else empty
  std::string SoundDir;   // with a trailing slash
  // Rung occurrences, pending snoozes, the last minute alive: $XDG_STATE_HOME/dawnrook/state
  // installed, beside the settings file (its name + ".state") otherwise.
  std::string StateFile;
  std::string AutostartFile;
  std::string AutostartExec;  // the Exec value of the autostart entry, escaped
};

extern const char kAppId[];  // "org.dawnrook.Dawnrook"

// The folder holds any of ring_0.wav … signal_3.wav.
bool HoldsSoundFiles(const std::string& dir, const std::function<bool(const std::string&)>& exists);

// $XDG_CONFIG_HOME when it is an absolute path, else ~/.config.
std::string ConfigHome(const TPathEnv& env);

TDesktopPaths ResolvePaths(const std::string& exePath, bool portable, const TPathEnv& env,
                           const std::string& configOption);

// The folder of the instance's lock and socket: $XDG_RUNTIME_DIR/dawnrook when that variable
// is an absolute path, else a folder under the user's own cache folder
// ($XDG_CACHE_HOME/dawnrook/run, ~/.cache/dawnrook/run), where no other user can put one
// first. Empty with no home folder at all.
std::string RuntimeDir(const TPathEnv& env);

// One argument of a desktop entry's Exec key, quoted and escaped for it. Empty when the text
// cannot be put there (a line break).
std::string DesktopExecArgument(const std::string& text);

// The real environment of this process.
TPathEnv CurrentPathEnv();
// The absolute path of the running executable.
std::string CurrentExePath();
