// The options that a file lacks until the user sets one: a full save of a file without them
// keeps its bytes, a set option is written where a save puts [Options] and taken out again
// at its default, and a file that has them stays readable both ways.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "profile_file.h"
#include "settings.h"

namespace {

const std::string kFixtures = std::string(DAWNROOK_FIXTURES) + "/windows-profile/";

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::string Saved(const std::string& before, const TSettings& s) {
  TProfileFile file = TProfileFile::FromBytes(before);
  WriteSettings(file, s);
  return file.Serialize();
}

// What with-new-options.cfg holds beyond written-by-windows.cfg.
TSettings WithNewOptions(TSettings s) {
  s.SnoozeMinutes = 5;
  s.RiseSeconds = 45;
  s.RiseStartLevel = 20;
  s.NotifyBefore = true;
  s.NotifyBeforeMinutes = 90;
  s.ShowSnoozes = false;
  s.StopRingingAfter = 15;
  s.StopRingingThen = 1;
  s.KeepCountdowns = true;
  return s;
}

constexpr const char* kClassicOptions =
    "[Options]\r\nLateLimit=30\r\nSnoozeMinutes=10\r\nNotify=1\r\nWakeFromSleep=0\r\n";

TEST(NewOptions, DefaultsAndBounds) {
  const TSettings s;
  EXPECT_EQ(s.RiseSeconds, 0);
  EXPECT_EQ(s.RiseStartLevel, 10);
  EXPECT_FALSE(s.NotifyBefore);
  EXPECT_EQ(s.NotifyBeforeMinutes, 60);
  EXPECT_TRUE(s.ShowSnoozes);
  EXPECT_EQ(s.StopRingingAfter, 0);
  EXPECT_EQ(s.StopRingingThen, 0);
  EXPECT_FALSE(s.KeepCountdowns);
  struct TCase {
    const char* Text;
    int32_t TSettings::*Member;
    int32_t Held;
  };
  const TCase cases[] = {
      {"RiseSeconds=-1", &TSettings::RiseSeconds, 0},
      {"RiseSeconds=601", &TSettings::RiseSeconds, 600},
      {"RiseSeconds=0x3c", &TSettings::RiseSeconds, 60},
      {"RiseStartLevel=101", &TSettings::RiseStartLevel, 100},
      {"RiseStartLevel=-3", &TSettings::RiseStartLevel, 0},
      {"NotifyBeforeMinutes=0", &TSettings::NotifyBeforeMinutes, 1},
      {"NotifyBeforeMinutes=99999", &TSettings::NotifyBeforeMinutes, 1440},
      {"NotifyBeforeMinutes=soon", &TSettings::NotifyBeforeMinutes, 60},
      {"StopRingingAfter=241", &TSettings::StopRingingAfter, 240},
      {"StopRingingThen=1", &TSettings::StopRingingThen, 1},
  };
  for (const TCase& c : cases) {
    const TSettings read =
        ReadSettings(TProfileFile::FromBytes(std::string("[Options]\r\n") + c.Text + "\r\n"));
    EXPECT_EQ(read.*c.Member, c.Held) << c.Text;
  }
  // A choice outside the list is no choice, as for the sound lists.
  TSettings s2;
  s2.StopRingingThen = 2;
  NormaliseSettings(s2, [](const std::string& t, int32_t) { return t; });
  EXPECT_EQ(s2.StopRingingThen, -1);
}

TEST(NewOptions, ASetOptionIsWrittenAndTakenOutAgainAtItsDefault) {
  const std::string windows = ReadBytes(kFixtures + "written-by-windows.cfg");
  TSettings s = ReadSettings(TProfileFile::FromBytes(windows));
  const std::string plain = Saved(windows, s);
  ASSERT_NE(plain.find(kClassicOptions), std::string::npos) << plain;
  struct TCase {
    const char* Line;
    std::function<void(TSettings&)> Set;
  };
  const TCase cases[] = {
      {"RiseSeconds=30", [](TSettings& x) { x.RiseSeconds = 30; }},
      {"RiseStartLevel=0", [](TSettings& x) { x.RiseStartLevel = 0; }},
      {"NotifyBefore=1", [](TSettings& x) { x.NotifyBefore = true; }},
      {"NotifyBeforeMinutes=120", [](TSettings& x) { x.NotifyBeforeMinutes = 120; }},
      {"ShowSnoozes=0", [](TSettings& x) { x.ShowSnoozes = false; }},
      {"StopRingingAfter=10", [](TSettings& x) { x.StopRingingAfter = 10; }},
      {"StopRingingThen=1", [](TSettings& x) { x.StopRingingThen = 1; }},
      {"StopRingingThen=-1", [](TSettings& x) { x.StopRingingThen = -1; }},
      {"KeepCountdowns=1", [](TSettings& x) { x.KeepCountdowns = true; }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Line);
    TSettings changed = s;
    c.Set(changed);
    const std::string once = Saved(windows, changed);
    // The same file with one more line at the end of [Options].
    std::string expected = plain;
    expected.insert(expected.find(kClassicOptions) + std::string(kClassicOptions).size(),
                    std::string(c.Line) + "\r\n");
    EXPECT_EQ(once, expected);
    EXPECT_EQ(ReadSettings(TProfileFile::FromBytes(once)), changed);
    // Back at the default, a save gives the file that never had it.
    EXPECT_EQ(Saved(once, s), plain);
  }
}

TEST(NewOptions, AFileWithThemReadsAndSavesAsItIs) {
  const std::string bytes = ReadBytes(kFixtures + "with-new-options.cfg");
  const std::string windows = ReadBytes(kFixtures + "written-by-windows.cfg");
  const TProfileFile file = TProfileFile::FromBytes(bytes);
  EXPECT_EQ(file.Serialize(), bytes);
  const TSettings s = ReadSettings(file);
  EXPECT_EQ(s, WithNewOptions(ReadSettings(TProfileFile::FromBytes(windows))));
  // A full save puts everything where it puts it in a file that never had them, and a
  // second save changes no byte, whatever the keys' case in the file.
  const std::string saved = Saved(bytes, s);
  EXPECT_EQ(saved, Saved(windows, s));
  EXPECT_EQ(Saved(saved, s), saved);
  std::string lower = bytes;
  lower.replace(lower.find("RiseSeconds"), 11, "riseseconds");
  EXPECT_EQ(Saved(lower, s), saved);
  // Set back to its default, each option leaves; the others keep their places.
  TSettings off = s;
  off.RiseSeconds = 0;
  off.KeepCountdowns = false;
  std::string expected = saved;
  for (const char* line : {"RiseSeconds=45\r\n", "KeepCountdowns=1\r\n"})
    expected.erase(expected.find(line), std::string(line).size());
  EXPECT_EQ(Saved(bytes, off), expected);
}

TEST(NewOptions, ThePlatformsWritersAndTodaysReaderGetOnWithThem) {
  const std::string bytes = ReadBytes(kFixtures + "with-new-options.cfg");
  // A program that knows none of them (the forms' own) changes its keys with the profile
  // writers: the options stay where they are, and read as before.
  TProfileFile file = TProfileFile::FromBytes(bytes);
  file.WriteInteger("Additional", "Translucency", 90);
  file.WriteString("Alarms", "0Caption", "Early");
  file.WriteInteger("Position", "Left", 5);
  const std::string changed = file.Serialize();
  EXPECT_NE(changed.find("[Options]\r\nLateLimit=30\r\nSnoozeMinutes=5\r\nNotify=1\r\n"
                         "WakeFromSleep=0\r\nRiseSeconds=45\r\n"),
            std::string::npos)
      << changed;
  const TSettings s = ReadSettings(TProfileFile::FromBytes(changed));
  EXPECT_EQ(s.Translucency, 90);
  EXPECT_EQ(s.Alarms.at(0).Name, "Early");
  EXPECT_EQ(s.RiseSeconds, 45);
  EXPECT_EQ(s.KeepCountdowns, true);
  // Every classic setting reads the same with or without the section.
  TSettings classic = ReadSettings(TProfileFile(kFixtures + "with-new-options.cfg"));
  const TSettings windows = ReadSettings(TProfileFile(kFixtures + "written-by-windows.cfg"));
  classic.SnoozeMinutes = windows.SnoozeMinutes;
  classic.RiseSeconds = windows.RiseSeconds;
  classic.RiseStartLevel = windows.RiseStartLevel;
  classic.NotifyBefore = windows.NotifyBefore;
  classic.NotifyBeforeMinutes = windows.NotifyBeforeMinutes;
  classic.ShowSnoozes = windows.ShowSnoozes;
  classic.StopRingingAfter = windows.StopRingingAfter;
  classic.StopRingingThen = windows.StopRingingThen;
  classic.KeepCountdowns = windows.KeepCountdowns;
  EXPECT_EQ(classic, windows);
}

}  // namespace
