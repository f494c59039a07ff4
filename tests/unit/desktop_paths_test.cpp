// Where the files are: portable beside the executable, installed under the prefix and the
// user's configuration folder, --config over both; the desktop entry's Exec quoting.
#include <gtest/gtest.h>

#include <set>

#include "desktop_paths.h"

namespace {

// A made-up environment keeps the results independent of the machine and user running the tests.
// The runtime and cache variables keep their defaults here; the runtime folder test sets them
// itself.
TPathEnv Env(std::string xdgConfigHome) {
  TPathEnv env;
  env.Home = "/home/ann";
  env.XdgConfigHome = std::move(xdgConfigHome);
  env.Cwd = "/work/here";
  env.Uid = 1000;
  return env;
}

TEST(DesktopPaths, WhereTheFilesAre) {
  struct Case {
    const char* Name;
    const char* Exe;
    bool Portable;
    const char* XdgConfigHome;
    const char* ConfigOption;
    const char* ConfigFile;
    const char* SoundDir;
    const char* Autostart;
  };
  // Installed, the sounds lie under the prefix, the parent of the executable's folder:
  // /usr/local/bin/dawnrook gives /usr/local/share/dawnrook/. An executable at the root must not
  // yield a double slash. The --config option moves just the configuration file, a relative one
  // being joined to the working folder: /work/here and sub/b.cfg give /work/here/sub/b.cfg.
  const Case cases[] = {
      {"portable", "/opt/clock/dawnrook", true, "", "", "/opt/clock/config.cfg", "/opt/clock/",
       "/home/ann/.config/autostart/org.dawnrook.Dawnrook.desktop"},
      {"portable ignores XDG for config.cfg", "/opt/clock/dawnrook", true, "/xdg", "",
       "/opt/clock/config.cfg", "/opt/clock/", "/xdg/autostart/org.dawnrook.Dawnrook.desktop"},
      {"installed, XDG unset", "/usr/bin/dawnrook", false, "", "",
       "/home/ann/.config/dawnrook/config.cfg", "/usr/share/dawnrook/",
       "/home/ann/.config/autostart/org.dawnrook.Dawnrook.desktop"},
      {"installed, XDG set", "/usr/local/bin/dawnrook", false, "/srv/cfg", "",
       "/srv/cfg/dawnrook/config.cfg", "/usr/local/share/dawnrook/",
       "/srv/cfg/autostart/org.dawnrook.Dawnrook.desktop"},
      {"installed, XDG with a trailing slash", "/usr/bin/dawnrook", false, "/srv/cfg/", "",
       "/srv/cfg/dawnrook/config.cfg", "/usr/share/dawnrook/",
       "/srv/cfg/autostart/org.dawnrook.Dawnrook.desktop"},
      {"installed, XDG relative is ignored", "/usr/bin/dawnrook", false, "cfg", "",
       "/home/ann/.config/dawnrook/config.cfg", "/usr/share/dawnrook/",
       "/home/ann/.config/autostart/org.dawnrook.Dawnrook.desktop"},
      {"installed at the root", "/dawnrook", false, "", "", "/home/ann/.config/dawnrook/config.cfg",
       "/share/dawnrook/", "/home/ann/.config/autostart/org.dawnrook.Dawnrook.desktop"},
      {"--config absolute, installed", "/usr/bin/dawnrook", false, "", "/tmp/a.cfg", "/tmp/a.cfg",
       "/usr/share/dawnrook/", "/home/ann/.config/autostart/org.dawnrook.Dawnrook.desktop"},
      {"--config relative, portable", "/opt/clock/dawnrook", true, "", "sub/b.cfg",
       "/work/here/sub/b.cfg", "/opt/clock/",
       "/home/ann/.config/autostart/org.dawnrook.Dawnrook.desktop"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const TDesktopPaths p = ResolvePaths(c.Exe, c.Portable, Env(c.XdgConfigHome), c.ConfigOption);
    EXPECT_EQ(p.Portable, c.Portable);
    EXPECT_EQ(p.ConfigFile, c.ConfigFile);
    // Only the installed default's folder is made by the program.
    const bool madeFolder = !c.Portable && *c.ConfigOption == '\0';
    // The expected folder is the file's path cut before its last slash:
    // /srv/cfg/dawnrook/config.cfg gives /srv/cfg/dawnrook. Portable or with --config it must be
    // empty.
    EXPECT_EQ(p.ConfigDir, madeFolder ? p.ConfigFile.substr(0, p.ConfigFile.rfind('/')) : "");
    EXPECT_EQ(p.SoundDir, c.SoundDir);
    EXPECT_EQ(p.AutostartFile, c.Autostart);
  }
}

TEST(DesktopPaths, AutostartRunsTheInstalledNameOrThePortablePath) {
  EXPECT_EQ(ResolvePaths("/usr/bin/dawnrook", false, Env(""), "").AutostartExec, "dawnrook");
  // The path holds a space, so the command has to come out quoted to stay one argument.
  EXPECT_EQ(ResolvePaths("/opt/my clock/dawnrook", true, Env(""), "").AutostartExec,
            "\"/opt/my clock/dawnrook\"");
}

TEST(DesktopPaths, PortableWhenAnySoundFileLiesBesideTheExecutable) {
  std::set<std::string> files;
  // The set is captured by reference, so each new list of files below is seen by the next call,
  // and the disk is not touched.
  const auto exists = [&files](const std::string& path) { return files.count(path) > 0; };
  EXPECT_FALSE(HoldsSoundFiles("/opt/clock", exists));
  // None of these counts: the configuration and the program are not sounds, and ring_0.wav lies
  // one folder too high.
  files = {"/opt/clock/config.cfg", "/opt/clock/dawnrook", "/opt/ring_0.wav"};
  EXPECT_FALSE(HoldsSoundFiles("/opt/clock", exists));
  files = {"/opt/clock/signal_3.wav"};
  EXPECT_TRUE(HoldsSoundFiles("/opt/clock", exists));
  // The lookup compares whole strings, so a trailing slash must not lead to a doubled one in the
  // joined path.
  EXPECT_TRUE(HoldsSoundFiles("/opt/clock/", exists));
}

TEST(DesktopPaths, RuntimeFolder) {
  // Without $XDG_RUNTIME_DIR: under the user's own cache folder, never a name in /tmp that
  // another user could take first. A variable that is not an absolute path is not trusted.
  struct Case {
    const char* XdgRuntimeDir;
    const char* XdgCacheHome;
    const char* Home;
    const char* Expected;
  };
  // An absolute runtime folder wins, then an absolute cache folder, then .cache under the home
  // folder. With a home that is empty or relative, such as "ann", nothing absolute is left, and
  // the result is empty, not a path relative to the working folder.
  const Case cases[] = {
      {"/run/user/1000", "/home/ann/cache", "/home/ann", "/run/user/1000/dawnrook"},
      {"", "", "/home/ann", "/home/ann/.cache/dawnrook/run"},
      {"run", "", "/home/ann/", "/home/ann/.cache/dawnrook/run"},
      {"", "/home/ann/cache", "/home/ann", "/home/ann/cache/dawnrook/run"},
      {"", "cache", "/home/ann", "/home/ann/.cache/dawnrook/run"},
      {"", "", "", ""},
      {"", "", "ann", ""},
  };
  for (const Case& c : cases) {
    TPathEnv env = Env("");
    env.XdgRuntimeDir = c.XdgRuntimeDir;
    env.XdgCacheHome = c.XdgCacheHome;
    env.Home = c.Home;
    EXPECT_EQ(RuntimeDir(env), c.Expected)
        << c.XdgRuntimeDir << " | " << c.XdgCacheHome << " | " << c.Home;
  }
}

TEST(DesktopPaths, ExecArgumentQuoting) {
  // Traced for a backslash in the path: the quoting turns one into two, and the string escape
  // turns these into four. A dollar sign gains one backslash, which the escape makes two.
  const std::pair<const char*, const char*> cases[] = {
      {"/opt/clock/dawnrook", R"("/opt/clock/dawnrook")"},
      {"/opt/my clock/dawnrook", R"("/opt/my clock/dawnrook")"},
      // Inside the quotes " ` $ \ take a backslash; then the key's string escape doubles
      // every backslash, and a per cent sign is doubled so it starts no field code.
      {R"(/a"b/x)", R"("/a\\"b/x")"},
      {"/a$HOME/x", R"("/a\\$HOME/x")"},
      {"/a`id`/x", R"("/a\\`id\\`/x")"},
      {R"(/a\b/x)", R"("/a\\\\b/x")"},
      {"/100%/x", R"("/100%%/x")"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(DesktopExecArgument(in), out) << in;
  // A path with a line break has no quoted form; the empty result is what WriteAutostart refuses.
  EXPECT_EQ(DesktopExecArgument("/a\nb"), "");
}

}  // namespace
