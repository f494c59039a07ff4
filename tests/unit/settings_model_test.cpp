// The settings of config.cfg: names, defaults, load and full save, the alarm list, the
// position writers, and replacing the file on disk.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <memory>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../support/temp_folder.h"
#include "profile_file.h"
#include "settings.h"

namespace {

namespace fs = std::filesystem;

// The slash at the end lets the tests append a bare file name.
const std::string kFixtures = std::string(DAWNROOK_FIXTURES) + "/windows-profile/";

// A missing file reads as the empty string, so it shows up as a difference in the caller's
// comparison and not as an error here. Binary mode hands over the line ends as they are stored.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  // The stream is a temporary, so it is flushed and closed by the end of this statement and the
  // bytes can be read back at once.
  std::ofstream(path, std::ios::binary) << bytes;
}

TAlarmEntry Alarm(std::string name, std::string time, std::string mask, bool enabled) {
  TAlarmEntry a;
  a.Name = std::move(name);
  a.Time = std::move(time);
  a.DayMask = std::move(mask);
  // Derived from the mask, not passed in, so an expected alarm cannot carry a day text that
  // contradicts its mask: "0111110" gives "MO TU WE TH FR ".
  a.DaysText = BuildDaysText(a.DayMask);
  a.Enabled = enabled;
  return a;
}

// What written-by-windows.cfg holds.
TSettings WindowsFileSettings() {
  // Fields not set below keep their defaults, the four [Options] values among them. The load test
  // uses this as its expected result and the save test as its input, so a change here touches
  // both.
  TSettings s;
  s.PositionLeft = 812;
  s.PositionTop = 40;
  s.PositionVisible = true;
  s.OsdEnable = true;
  s.OsdShowDigitalTime = true;
  s.OsdSeconds = false;
  s.OsdDayOfDate = true;
  s.OsdDayOfWeek = true;
  s.OsdFlashSI = false;
  s.HotKey = 3088;
  s.Translucency = 40;
  s.SignalUseSoundCard = true;
  s.SignalUsePCSpeaker = false;
  s.SignalSCmode = 3;
  s.SignalPCmode = 2;
  s.SignalExternalFile = "";
  s.SignalInterval = 6;
  s.AlarmUseSoundCard = true;
  s.AlarmUsePCSpeaker = true;
  s.AlarmSCmode = 4;
  s.AlarmPCmode = 5;
  s.AlarmExternalFile = "C:\\Sounds\\wake up.wav";
  s.Alarms = {Alarm("Work days", "06:45", "0111110", true),
              Alarm("Weekend", "09:30", "1000001", false)};
  return s;
}

TEST(Settings, NoFileGivesTheDefaults) {
  const TSettings s = ReadSettings(TProfileFile("/nonexistent-dawnrook-dir/config.cfg"));
  // This ties the reader's fallbacks to the defaults of a fresh TSettings. The literals below pin
  // the values themselves, because this comparison alone would still pass if both sides changed
  // together.
  EXPECT_EQ(s, TSettings{});
  EXPECT_EQ(s.PositionLeft, 100);
  EXPECT_EQ(s.PositionTop, 20);
  EXPECT_TRUE(s.PositionVisible);
  EXPECT_EQ(s.Translucency, 0);
  EXPECT_TRUE(s.OsdEnable);
  EXPECT_TRUE(s.OsdShowDigitalTime);
  EXPECT_TRUE(s.OsdDayOfDate);
  EXPECT_TRUE(s.OsdDayOfWeek);
  EXPECT_FALSE(s.OsdSeconds);
  EXPECT_FALSE(s.OsdFlashSI);
  EXPECT_EQ(s.HotKey, 0);
  EXPECT_EQ(s.SignalInterval, 9);
  EXPECT_EQ(s.AlarmSCmode, 2);
  EXPECT_EQ(s.AlarmPCmode, 4);
  EXPECT_EQ(s.SignalSCmode, 2);
  EXPECT_EQ(s.SignalPCmode, 5);
  EXPECT_TRUE(s.AlarmUseSoundCard && s.AlarmUsePCSpeaker);
  EXPECT_TRUE(s.SignalUseSoundCard && s.SignalUsePCSpeaker);
  EXPECT_TRUE(s.Alarms.empty());
}

TEST(Settings, LoadsTheFileWindowsWrote) {
  const TProfileFile file(kFixtures + "written-by-windows.cfg");
  EXPECT_EQ(ReadSettings(file), WindowsFileSettings());
}

TEST(Settings, FullSaveFromNothingWritesWhatWindowsWrites) {
  const TTempFolder folder("settings");
  const std::string dirPath = folder.Path();
  const std::string path = ConfigPath(dirPath + "/");
  EXPECT_EQ(path, dirPath + "/config.cfg");
  const TSettings s = WindowsFileSettings();
  TProfileFile file(path);
  WriteSettings(file, s);
  std::string error;
  ASSERT_TRUE(file.UpdateFile(&error)) << error;
  ASSERT_TRUE(WritePosition(path, s.PositionLeft, s.PositionTop, &error)) << error;
  ASSERT_TRUE(WriteVisible(path, s.PositionVisible, &error)) << error;
  // The same bytes, with the program's own [Options] section before [Position].
  std::string expected = ReadBytes(kFixtures + "written-by-windows.cfg");
  expected.insert(
      expected.find("[Position]"),
      "[Options]\r\nLateLimit=30\r\nSnoozeMinutes=10\r\nNotify=1\r\nWakeFromSleep=0\r\n");
  EXPECT_EQ(ReadBytes(path), expected);
}

TEST(Settings, OptionsAreClampedOnLoadAndSurviveASave) {
  struct TCase {
    const char* Text;
    int32_t LateLimit;
    int32_t SnoozeMinutes;
    bool Notify;
    // The default lets the rows that do not test this option leave it out.
    bool WakeFromSleep = false;
  };
  // LateLimit is held to 0..1440 and SnoozeMinutes to 1..60: -5 becomes 0, a snooze of 0 becomes
  // 1, 99999 becomes 1440 and $7fffffff becomes 60. Text that is no number, or empty, gives the
  // default instead of a bound, so "abc" reads as 30. 0x10 is hexadecimal 16. The second row also
  // shows that the case of section and key names does not matter.
  const TCase cases[] = {
      {"", 30, 10, true},
      {"[options]\nlatelimit=0\nSnoozeMinutes=60\nNotify=0\nwakefromsleep=1\n", 0, 60, false, true},
      {"[Options]\nLateLimit=-5\nSnoozeMinutes=0\n", 0, 1, true},
      {"[Options]\nLateLimit=99999\nSnoozeMinutes=$7fffffff\n", 1440, 60, true},
      {"[Options]\nLateLimit=abc\nSnoozeMinutes=\nNotify=yes\nWakeFromSleep=yes\n", 30, 10, true,
       false},
      {"[Options]\nLateLimit=0x10\n", 16, 10, true},
  };
  for (const TCase& c : cases) {
    const TSettings s = ReadSettings(TProfileFile::FromBytes(c.Text));
    EXPECT_EQ(s.LateLimit, c.LateLimit) << c.Text;
    EXPECT_EQ(s.SnoozeMinutes, c.SnoozeMinutes) << c.Text;
    EXPECT_EQ(s.Notify, c.Notify) << c.Text;
    EXPECT_EQ(s.WakeFromSleep, c.WakeFromSleep) << c.Text;
    TProfileFile again = TProfileFile::FromBytes("");
    WriteSettings(again, s);
    // The settings go through real bytes and are compared whole, so a clamped value has to be
    // stored in a form that reads back as the same number.
    EXPECT_EQ(ReadSettings(TProfileFile::FromBytes(again.Serialize())), s) << c.Text;
  }
}

TEST(Settings, HandEditedFileLoadsWithTheValueRules) {
  const TSettings s = ReadSettings(TProfileFile(kFixtures + "hand-edited.cfg"));
  EXPECT_FALSE(s.OsdEnable);
  EXPECT_TRUE(s.OsdShowDigitalTime);
  EXPECT_TRUE(s.OsdSeconds);
  EXPECT_FALSE(s.OsdDayOfDate);
  EXPECT_TRUE(s.OsdDayOfWeek);      // missing
  EXPECT_EQ(s.Translucency, 32);    // 0x20
  EXPECT_EQ(s.HotKey, 0x1074);      // $1074, the first of two sections
  EXPECT_EQ(s.SignalInterval, 12);  // out of the list's range, loaded as it stands
  EXPECT_EQ(s.SignalPCmode, 5);     // "abc"
  EXPECT_EQ(s.SignalSCmode, 2);     // empty
  EXPECT_EQ(s.SignalExternalFile, "C:\\My Sounds\\chime.wav");
  EXPECT_EQ(s.PositionLeft, -300);
  EXPECT_EQ(s.PositionTop, 5000);
  EXPECT_TRUE(s.PositionVisible);  // "Visible=" on the last line reads as missing
  EXPECT_EQ(s.Alarms, (std::vector<TAlarmEntry>{Alarm("Morning", "00:00", "0000000", true),
                                                Alarm("Unnamed", "7:5", "01", true)}));
  // The mask is shorter than a week: position 0, Sunday, is off, position 1, Monday, is on, and
  // the absent days count as off. The blank after each day stays, also after the last.
  EXPECT_EQ(s.Alarms[1].DaysText, "MO ");
}

// A bounded setting is clamped as it loads (the slider could not show more either).
TEST(Settings, BoundedSettingsAreClampedOnLoad) {
  // The range is 0..255. The rows take both ends, the first value beyond each end, and the
  // extremes of a 32-bit integer, which must be clamped without wrapping round. "$20" is
  // hexadecimal, 2 * 16 = 32, and passes unchanged.
  const std::pair<const char*, int32_t> cases[] = {
      {"0", 0},  {"255", 255},       {"256", 255},        {"400", 255},
      {"-1", 0}, {"-2147483648", 0}, {"0x7FFFFFFF", 255}, {"$20", 32},
  };
  for (const auto& [text, expected] : cases) {
    const std::string bytes = std::string("[Additional]\r\nTranslucency=") + text + "\r\n";
    EXPECT_EQ(ReadSettings(TProfileFile::FromBytes(bytes)).Translucency, expected) << text;
  }
}

TEST(Settings, CountOfTwoWithOnlyTwoKeys) {
  // Each alarm's keys start with its number, so these two keys belong to different alarms. What is
  // missing is filled in per key: "Unnamed", 00:00, no days, enabled.
  const TSettings s = ReadSettings(
      TProfileFile::FromBytes("[Alarms]\r\nCount=2\r\n0Caption=Tea\r\n1Time=16:30\r\n"));
  ASSERT_EQ(s.Alarms.size(), 2u);
  EXPECT_EQ(s.Alarms[0], Alarm("Tea", "00:00", "0000000", true));
  EXPECT_EQ(s.Alarms[0].DaysText, "once");
  EXPECT_EQ(s.Alarms[1], Alarm("Unnamed", "16:30", "0000000", true));
}

TEST(Settings, BuildDaysText) {
  // Positions 0 to 6 are Sunday to Saturday, and only the character '1' switches a day on. "x1y1"
  // has it at positions 1 and 3, so MO and WE. In "00000001111" the ones stand at positions 7 to
  // 10, past the week, which leaves no day at all.
  const std::pair<const char*, const char*> cases[] = {
      {"1000001", "SU SA "},
      {"0111110", "MO TU WE TH FR "},
      {"1111111", "SU MO TU WE TH FR SA "},
      {"0000000", "once"},  // no day: it rings once
      {"", "once"},
      {"11", "SU MO "},
      {"x1y1", "MO WE "},
      {"2222222", "once"},
      {"00000001111", "once"},
  };
  for (const auto& [mask, text] : cases) EXPECT_EQ(BuildDaysText(mask), text) << mask;
  // The same text has to come out of a load, where it is built from the stored DOF value.
  const TSettings s = ReadSettings(TProfileFile::FromBytes("[Alarms]\nCount=1\n0DOF=1000001\n"));
  ASSERT_EQ(s.Alarms.size(), 1u);
  EXPECT_EQ(s.Alarms[0].DaysText, "SU SA ");
  // A Windows-1252 "é" in a mask is one day, not two, so Monday is still there.
  const TSettings latin1 =
      ReadSettings(TProfileFile::FromBytes("[Alarms]\nCount=1\n0DOF=\xE9"
                                           "111110\n"));
  // The ones follow the single byte 0xE9 at positions 1 to 5, Monday to Friday. Counted as the two
  // bytes it has in UTF-8, they would slide to Tuesday to Saturday. The literal above is split
  // because a hex escape would otherwise swallow the digits after it.
  ASSERT_EQ(latin1.Alarms.size(), 1u);
  EXPECT_EQ(latin1.Alarms[0].DaysText, "MO TU WE TH FR ");
}

TEST(Settings, AbsurdCountsStayBounded) {
  // The sizes fit one rule: Count, but no more than the larger of the number of keys in the
  // section, Count itself included, and the highest stored alarm number plus one. With Count alone
  // that is 1; with two more keys it is 3; with 41Caption it is 41 + 1 = 42. A number that is
  // absurdly high or written with leading zeros raises nothing, so its row stays at its two keys.
  const std::pair<std::string, size_t> cases[] = {
      {"[Alarms]\nCount=-5\n0Caption=a\n", 0},
      {"[Alarms]\nCount=0x7FFFFFFF\n", 1},
      {"[Alarms]\nCount=2147483647\n0Caption=a\n1Time=01:00\n", 3},
      {"[Alarms]\nCount=3\n0Caption=a\n1Caption=b\n", 3},     // Windows' three
      {"[Alarms]\nCount=1000000\n41Caption=far\n", 42},       // keeps the stored alarm
      {"[Alarms]\nCount=1000000\n2000000000Caption=x\n", 2},  // beyond any list
      {"[Alarms]\nCount=1000000\n007Caption=x\n", 2},         // not an alarm key
  };
  for (const auto& [bytes, count] : cases) {
    EXPECT_EQ(ReadSettings(TProfileFile::FromBytes(bytes)).Alarms.size(), count) << bytes;
  }
  const TSettings far =
      ReadSettings(TProfileFile::FromBytes("[Alarms]\nCount=1000000\n41Caption=far\n"));
  // The size alone would not show where the alarm landed: number 41 must be the last of the 42,
  // behind the filled-in ones.
  EXPECT_EQ(far.Alarms.back().Name, "far");
}

TEST(Settings, EveryStoredAlarmSurvivesASaveHoweverMany) {
  // The numbers run up to 10001, so they pass from four digits to five, and any round limit of
  // 10000 or less would lose alarms.
  constexpr int kCount = 10002;
  std::string bytes = "[Alarms]\r\nCount=" + std::to_string(kCount) + "\r\n";
  for (int n = 0; n < kCount; ++n) {
    const std::string k = std::to_string(n);
    bytes += k + "Caption=a" + k + "\r\n" + k + "Time=07:30\r\n" + k + "DOF=0111110\r\n" + k +
             "Enabled=1\r\n";
  }
  const TSettings s = ReadSettings(TProfileFile::FromBytes(bytes));
  ASSERT_EQ(s.Alarms.size(), size_t{kCount});
  EXPECT_EQ(s.Alarms.back().Name, "a10001");
  TProfileFile saved = TProfileFile::FromBytes("");
  WriteSettings(saved, s);
  // The raw keys are read with fallbacks that differ from the expected values, so a key that was
  // not written cannot pass for one that was.
  EXPECT_EQ(saved.ReadInteger("Alarms", "Count", 0), kCount);
  EXPECT_EQ(saved.ReadString("Alarms", "10001Caption", ""), "a10001");
}

TEST(Settings, SaveRenumbersAndDropsDeletedAlarms) {
  TSettings s;
  s.Alarms = {Alarm("one", "01:00", "1000000", true), Alarm("two", "02:00", "0100000", false),
              Alarm("three", "03:00", "0010000", true)};
  TProfileFile file = TProfileFile::FromBytes("");
  WriteSettings(file, s);
  s.Alarms.erase(s.Alarms.begin() + 1);
  // The second save goes into the file that still holds three alarms. "three" moves from number 2
  // to 1, and the old keys of number 2 must go.
  WriteSettings(file, s);

  const TProfileFile again = TProfileFile::FromBytes(file.Serialize());
  // Names come in file order: Count and four keys for each of two alarms, nine in all, with none
  // starting with 2.
  EXPECT_EQ(again.KeyNames("Alarms"),
            (std::vector<std::string>{"Count", "0Caption", "0Time", "0DOF", "0Enabled", "1Caption",
                                      "1Time", "1DOF", "1Enabled"}));
  EXPECT_EQ(again.ReadInteger("Alarms", "Count", -1), 2);
  EXPECT_EQ(ReadSettings(again).Alarms, s.Alarms);
}

TEST(Settings, SaveKeepsWhatItDoesNotOwn) {
  // A mix of what a save must keep (a comment, the position, the unknown key Colour, the section
  // [Other]) and what it must replace. 9Caption lies beyond Count=1 and has to disappear too.
  const std::string before =
      "; mine\r\n[Position]\r\nLeft=7\r\n[OSD]\r\nEnable=0\r\nColour=red\r\n"
      "[Alarms]\r\nCount=1\r\n0Caption=x\r\n9Caption=stale\r\n[Other]\r\nk=v\r\n";
  TProfileFile file = TProfileFile::FromBytes(before);
  TSettings s = ReadSettings(file);
  s.OsdEnable = true;
  s.Alarms.clear();
  WriteSettings(file, s);
  const std::string after = file.Serialize();
  // Enable is changed where it stands, and the OSD keys that were missing are added after the last
  // one present, behind Colour.
  EXPECT_TRUE(after.starts_with(
      "; mine\r\n[Position]\r\nLeft=7\r\n[OSD]\r\nEnable=1\r\nColour=red\r\nShowDigitalTime=1"))
      << after;
  EXPECT_NE(after.find("[Other]\r\nk=v\r\n"), std::string::npos);
  EXPECT_EQ(after.find("stale"), std::string::npos);
  // [Alarms] stood before [Other] and now comes after it: the section is written anew at the end,
  // followed by [Options].
  EXPECT_TRUE(after.ends_with(
      "[Alarms]\r\nCount=0\r\n"
      "[Options]\r\nLateLimit=30\r\nSnoozeMinutes=10\r\nNotify=1\r\nWakeFromSleep=0\r\n"))
      << after;
}

TEST(Settings, OptionsStayAfterTheAlarmsSoASecondSaveChangesNothing) {
  // A file whose [Options] came first, with a key of a later version.
  TProfileFile file = TProfileFile::FromBytes(
      "[Options]\r\nFuture=\" a b \"\r\nSnoozeMinutes=5\r\n[Alarms]\r\nCount=1\r\n0Caption=x\r\n");
  const TSettings s = ReadSettings(file);
  WriteSettings(file, s);
  const std::string first = file.Serialize();
  // The two sections have changed places. Inside [Options] the existing keys keep their order and
  // the missing ones follow; the unknown Future keeps its quotes and blanks exactly.
  EXPECT_TRUE(
      first.ends_with("[Alarms]\r\nCount=1\r\n0Caption=x\r\n0Time=00:00\r\n"
                      "0DOF=0000000\r\n0Enabled=1\r\n"
                      "[Options]\r\nFuture=\" a b \"\r\nSnoozeMinutes=5\r\nLateLimit=30\r\n"
                      "Notify=1\r\nWakeFromSleep=0\r\n"))
      << first;
  // Saving again over the saved state must give identical bytes, so the order of the sections may
  // not depend on which of them came last before.
  WriteSettings(file, s);
  EXPECT_EQ(file.Serialize(), first);
}

TEST(Settings, SaveNeverWritesPositionKeys) {
  TSettings s = WindowsFileSettings();
  // All three values differ from the defaults 100, 20 and true, so their absence from the file
  // cannot come from a default being left out.
  s.PositionLeft = 1;
  s.PositionTop = 2;
  s.PositionVisible = false;
  TProfileFile file = TProfileFile::FromBytes("");
  WriteSettings(file, s);
  EXPECT_TRUE(file.KeyNames("Position").empty());
  EXPECT_EQ(file.Serialize().find("Position"), std::string::npos);
}

TEST(Settings, PositionWritersWriteNothingElse) {
  const TTempFolder folder("settings");
  const std::string dirPath = folder.Path();
  const std::string path = ConfigPath(dirPath + "/");
  const std::string before = "[OSD]\nEnable=0\n[Alarms]\nCount=0\n";
  WriteBytes(path, before);
  std::string error;
  ASSERT_TRUE(WritePosition(path, -12, 345, &error)) << error;
  EXPECT_EQ(ReadBytes(path), before + "[Position]\nLeft=-12\nTop=345\n");
  ASSERT_TRUE(WriteVisible(path, false, &error)) << error;
  EXPECT_EQ(ReadBytes(path), before + "[Position]\nLeft=-12\nTop=345\nVisible=0\n");
  ASSERT_TRUE(WritePosition(path, 5, 6, &error)) << error;
  ASSERT_TRUE(WriteVisible(path, true, &error)) << error;
  EXPECT_EQ(ReadBytes(path), before + "[Position]\nLeft=5\nTop=6\nVisible=1\n");
}

TEST(Settings, TextWithBlanksAndQuotesSurvivesASave) {
  TSettings s;
  s.AlarmExternalFile = " /home/me/ring.wav ";
  s.SignalExternalFile = "'quoted.wav'";
  // The second alarm has a name and a mask that are empty but stored. They must come back empty,
  // whereas a missing name would load as "Unnamed" and a missing mask as "0000000".
  s.Alarms = {Alarm("\"Tea\"", "16:30", "0000000", true), Alarm("", "00:00", "", false)};
  TProfileFile file = TProfileFile::FromBytes("");
  WriteSettings(file, s);
  EXPECT_EQ(ReadSettings(TProfileFile::FromBytes(file.Serialize())), s);
}

// Replacing config.cfg on disk: all or nothing, permissions and links kept, refusals reported.

std::vector<std::string> Entries(const std::string& dir) {
  std::vector<std::string> names;
  // Names starting with a dot are listed as well, which the checks for leftover temporaries rely
  // on. The order of the iteration is unspecified, hence the sort.
  for (const auto& entry : fs::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

mode_t ModeOf(const std::string& path) {
  struct stat st;
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  // Keeps the permission, set-id and sticky bits and drops the file type.
  return st.st_mode & 07777;
}

class AtomicWrite : public testing::Test {
 protected:
  void SetUp() override {
    Folder = std::make_unique<TTempFolder>("atomic");
    ASSERT_FALSE(Folder->Path().empty());
    Dir = Folder->Path();
    Path = Dir + "/config.cfg";
    WriteBytes(Path, kOld);
  }
  void TearDown() override { Folder.reset(); }
  std::unique_ptr<TTempFolder> Folder;

  // A save that changes the file, so that a refused one would show.
  bool Save(std::string* error) {
    TProfileFile file(Path);
    file.WriteString("Alarms", "0Caption", std::string(200, 'n'));
    return file.UpdateFile(error);
  }

  void ExpectOldFileWhole() {
    // Old bytes rule out a file written in part, and the listing rules out a temporary left beside
    // it. It suits only tests that add no entries of their own to the folder.
    EXPECT_EQ(ReadBytes(Path), kOld);
    EXPECT_EQ(Entries(Dir), std::vector<std::string>{"config.cfg"}) << "temporary file left";
  }

  const std::string kOld = "[OSD]\r\nEnable=0\r\n[Alarms]\r\nCount=1\r\n0Caption=old\r\n";
  std::string Dir;
  std::string Path;
};

TEST_F(AtomicWrite, StaleTemporariesOfEndedProcessesAreRemovedAtStartUp) {
  // A process that has surely ended: a child that was waited for.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(0);
  // Until it is waited for, an ended child keeps its process number as a zombie. From here on the
  // number belongs to no process.
  ASSERT_EQ(waitpid(child, nullptr, 0), child);
  const std::string dead = std::to_string(child);
  const std::string running = std::to_string(getppid());
  // Only .config.cfg.<process>.<number>.tmp with an ended process may be removed. Each name here
  // misses that in one respect, and config.cfg itself must stay too.
  const std::vector<std::string> kept = {
      "." + running + ".tmp",               // not of our pattern
      ".config.cfg." + running + ".0.tmp",  // its writer still runs
      ".config.cfg." + dead + ".x.tmp",     // not of our pattern
      ".other.cfg." + dead + ".0.tmp",      // another file's
      "config.cfg",
  };
  for (const std::string& name : kept) {
    // config.cfg is skipped so that its old bytes are still there for the last check.
    if (name != "config.cfg") WriteBytes(Dir + "/" + name, "x");
  }
  for (const char* attempt : {"0", "17"})
    WriteBytes(Dir + "/.config.cfg." + dead + "." + attempt + ".tmp", std::string(1000, 'p'));
  TProfileFile::RemoveStaleTemporaries(Path);
  std::vector<std::string> expected = kept;
  std::sort(expected.begin(), expected.end());
  std::vector<std::string> left = Entries(Dir);
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, expected);
  EXPECT_EQ(ReadBytes(Path), kOld);
}

TEST_F(AtomicWrite, ReplacesTheFileAndKeepsItsPermissions) {
  // 0640 differs from what a new file gets under the common umask 022, which is 0644, so
  // permissions that were not carried over would show.
  ASSERT_EQ(chmod(Path.c_str(), 0640), 0);
  std::string error;
  ASSERT_TRUE(Save(&error)) << error;
  EXPECT_EQ(ReadBytes(Path), "[OSD]\r\nEnable=0\r\n[Alarms]\r\nCount=1\r\n0Caption=" +
                                 std::string(200, 'n') + "\r\n");
  EXPECT_EQ(ModeOf(Path), 0640u);
  EXPECT_EQ(Entries(Dir), std::vector<std::string>{"config.cfg"});
}

TEST_F(AtomicWrite, NewFileIsCreated) {
  const std::string fresh = Dir + "/fresh.cfg";
  std::string error;
  ASSERT_TRUE(WriteVisible(fresh, false, &error)) << error;
  EXPECT_EQ(ReadBytes(fresh), "[Position]\r\nVisible=0\r\n");
  // The umask can only be read by setting it, so it is put back straight away. With 022 the
  // expected mode is 0666 & ~022 = 0644.
  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(ModeOf(fresh), 0666u & ~mask);
}

TEST_F(AtomicWrite, SymlinkedFileIsWrittenThrough) {
  fs::create_directory(Dir + "/real");
  const std::string target = Dir + "/real/target.cfg";
  fs::rename(Path, target);
  // A relative target counts from the folder of the link, not from the working directory, so the
  // writer has to resolve it that way.
  fs::create_symlink("real/target.cfg", Path);  // relative, as ln -s makes it
  std::string error;
  ASSERT_TRUE(WritePosition(Path, 3, 4, &error)) << error;
  // Renaming a new file onto Path itself would have turned the link into a plain file and left the
  // target unchanged.
  EXPECT_TRUE(fs::is_symlink(Path));
  EXPECT_EQ(ReadBytes(target), kOld + "[Position]\r\nLeft=3\r\nTop=4\r\n");
  EXPECT_EQ(Entries(Dir + "/real"), std::vector<std::string>{"target.cfg"});
}

TEST_F(AtomicWrite, FailedWriteLeavesTheOldFileWhole) {
  // A file-size limit makes the write of the temporary file fail half-way, root or not.
  struct rlimit old;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // By default this signal ends the process. Ignored, it lets the write fail with an error that
  // the save can report.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  // Only the soft limit is lowered, so the process may raise it again without privileges. Sixteen
  // bytes are fewer than even the old contents need.
  small.rlim_cur = 16;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string error;
  const bool saved = Save(&error);
  // The limit holds for the whole process, including test output that goes to a file, so it is
  // lifted before any expectation can print.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(saved);
  EXPECT_NE(error, "");
  ExpectOldFileWhole();
}

TEST_F(AtomicWrite, ReadOnlyFolderIsReported) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into a read-only folder";
  // The file itself stays writable; what fails is creating an entry in its folder.
  ASSERT_EQ(chmod(Dir.c_str(), 0555), 0);
  std::string error;
  EXPECT_FALSE(Save(&error));
  EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
  chmod(Dir.c_str(), 0755);
  ExpectOldFileWhole();
}

TEST_F(AtomicWrite, ReadOnlyFileIsNotReplaced) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write a read-only file";
  // Renaming over a file needs rights on the folder only, so a read-only config.cfg would be
  // replaced unless the save respects the file's own mode.
  ASSERT_EQ(chmod(Path.c_str(), 0444), 0);
  std::string error;
  EXPECT_FALSE(Save(&error));
  EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
  ExpectOldFileWhole();
}

TEST_F(AtomicWrite, MissingFolderIsReported) {
  // Two ways for the folder to be missing: it does not exist, or a plain file stands in its place.
  for (const std::string& path : {Dir + "/no-such-dir/config.cfg", Path + "/config.cfg"}) {
    std::string error;
    EXPECT_FALSE(WritePosition(path, 1, 2, &error)) << path;
    EXPECT_NE(error, "") << path;
  }
  ExpectOldFileWhole();
}

TEST_F(AtomicWrite, UnreadableFileIsNeverReplaced) {
  // A folder where the file should be: nothing was read, so nothing may be written over it.
  const std::string folder = Dir + "/folder.cfg";
  fs::create_directory(folder);
  std::string error;
  EXPECT_FALSE(WriteVisible(folder, true, &error));
  EXPECT_NE(error, "");
  EXPECT_TRUE(fs::is_directory(folder));
}

TEST_F(AtomicWrite, InMemoryFileHasNoPlaceOnDisk) {
  std::string error;
  EXPECT_FALSE(TProfileFile::FromBytes("[A]\nk=v\n").UpdateFile(&error));
  EXPECT_NE(error, "");
  // The error text is optional, and an empty file with nothing to write is refused just the same.
  EXPECT_FALSE(TProfileFile::FromBytes("").UpdateFile());
}

}  // namespace
