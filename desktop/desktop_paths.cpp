#include "desktop_paths.h"

#include <pwd.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <cstdlib>

const char kAppId[] = "org.dawnrook.Dawnrook";

namespace {

bool IsAbsolute(const std::string& path) {
  return !path.empty() && path[0] == '/';
}

std::string WithSlash(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

// The folder above dir ("/usr/bin/" gives "/usr/"); the root stays the root.
std::string ParentDir(const std::string& dir) {
  std::string d = dir;
  while (d.size() > 1 && d.back() == '/') d.pop_back();
  const size_t slash = d.rfind('/');
  if (slash == std::string::npos) return "./";
  return d.substr(0, slash + 1);
}

std::string DirOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

}  // namespace

bool HoldsSoundFiles(const std::string& dir,
                     const std::function<bool(const std::string&)>& exists) {
  const std::string base = WithSlash(dir);
  for (const char* kind : {"ring_", "signal_"}) {
    for (int i = 0; i < 4; ++i)
      if (exists(base + kind + std::to_string(i) + ".wav")) return true;
  }
  return false;
}

std::string ConfigHome(const TPathEnv& env) {
  if (IsAbsolute(env.XdgConfigHome)) return WithSlash(env.XdgConfigHome);
  return WithSlash(env.Home) + ".config/";
}

TDesktopPaths ResolvePaths(const std::string& exePath, bool portable, const TPathEnv& env,
                           const std::string& configOption) {
  TDesktopPaths paths;
  paths.Portable = portable;
  const std::string exeDir = DirOf(exePath);
  if (portable) {
    paths.SoundDir = exeDir;
    paths.ConfigFile = exeDir + "config.cfg";
    paths.AutostartExec = DesktopExecArgument(exePath);
  } else {
    paths.SoundDir = ParentDir(exeDir) + "share/dawnrook/";
    paths.ConfigDir = ConfigHome(env) + "dawnrook";
    paths.ConfigFile = paths.ConfigDir + "/config.cfg";
    paths.AutostartExec = "dawnrook";
  }
  if (!configOption.empty()) {
    // A chosen file's folder is the user's business: a missing one is reported, not made.
    paths.ConfigDir.clear();
    paths.ConfigFile = IsAbsolute(configOption) ? configOption : WithSlash(env.Cwd) + configOption;
  }
  // The program's own state lies beside the settings it belongs to; installed, in the user's
  // state folder.
  if (!portable && configOption.empty()) {
    const std::string stateHome = IsAbsolute(env.XdgStateHome)
                                      ? WithSlash(env.XdgStateHome)
                                      : WithSlash(env.Home) + ".local/state/";
    paths.StateFile = stateHome + "dawnrook/state";
  } else {
    paths.StateFile = paths.ConfigFile + ".state";
  }
  paths.AutostartFile = ConfigHome(env) + "autostart/" + kAppId + ".desktop";
  return paths;
}

std::string RuntimeDir(const TPathEnv& env) {
  if (IsAbsolute(env.XdgRuntimeDir)) return WithSlash(env.XdgRuntimeDir) + "dawnrook";
  // Not a name in the shared /tmp: another user could make it first and keep every start
  // from finding the running one.
  if (IsAbsolute(env.XdgCacheHome)) return WithSlash(env.XdgCacheHome) + "dawnrook/run";
  if (IsAbsolute(env.Home)) return WithSlash(env.Home) + ".cache/dawnrook/run";
  return {};
}

std::string DesktopExecArgument(const std::string& text) {
  if (text.find_first_of("\n\r") != std::string::npos) return {};
  // Quoted as the Exec key wants it; then the key's own string escapes: a backslash is
  // written twice, and a per cent sign would start a field code.
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    quoted += c;
  }
  quoted += '"';
  std::string value;
  for (char c : quoted) {
    if (c == '\\') {
      value += "\\\\";
    } else if (c == '%') {
      value += "%%";
    } else {
      value += c;
    }
  }
  return value;
}

TPathEnv CurrentPathEnv() {
  TPathEnv env;
  const auto get = [](const char* name) {
    const char* value = std::getenv(name);
    return std::string(value ? value : "");
  };
  env.Home = get("HOME");
  if (env.Home.empty()) {
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) env.Home = pw->pw_dir;
  }
  env.XdgConfigHome = get("XDG_CONFIG_HOME");
  env.XdgStateHome = get("XDG_STATE_HOME");
  env.XdgCacheHome = get("XDG_CACHE_HOME");
  env.XdgRuntimeDir = get("XDG_RUNTIME_DIR");
  std::array<char, PATH_MAX> cwd{};
  if (getcwd(cwd.data(), cwd.size())) env.Cwd = cwd.data();
  env.Uid = getuid();
  return env;
}

std::string CurrentExePath() {
  std::array<char, PATH_MAX> buffer{};
  const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (n <= 0) return {};
  return std::string(buffer.data(), static_cast<size_t>(n));
}
