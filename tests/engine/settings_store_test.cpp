// The settings store: loading holds every value as the program can hold it, Set tells the
// observers of real changes only, and the saves write config.cfg byte for byte as before,
// each writer its own keys, a refused write leaving the old file whole.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <variant>

#include "settings_store.h"

namespace {

// The path ends in a slash, so a test appends a bare file name. Tests that load from here read the
// fixture in place, so a save through such a store would rewrite the fixture itself.
const std::string kFixtures = std::string(DAWNROOK_FIXTURES) + "/windows-profile/";

// Opened without text mode, so CRLF line ends stay visible to the comparisons. A file that can't
// be opened reads as an empty string, the same as an empty file.
std::string ReadBytes(const std::string& path) {
  QFile file(QString::fromStdString(path));
  return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// An ASSERT in a helper leaves only the helper: on a failed open the test is marked failed but its
// caller carries on.
void WriteBytes(const std::string& path, const std::string& bytes) {
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

class Store : public testing::Test {
 protected:
  std::string Path() const { return Dir.filePath(QStringLiteral("config.cfg")).toStdString(); }
  // A store over config.cfg holding these bytes, loaded.
  TSettingsStore& Load(const std::string& bytes) {
    WriteBytes(Path(), bytes);
    // A second Load in one test destroys the earlier store, so a reference returned before then
    // must not be used again.
    Live = std::make_unique<TSettingsStore>(Path());
    Live->Load();
    return *Live;
  }
  // The rows Changed reported.
  static std::vector<int> Rows(const QSignalSpy& spy) {
    // Each emission is one argument list whose first argument is the row; the order of emission is
    // kept, so tests can compare order as well as content.
    std::vector<int> rows;
    for (const QList<QVariant>& args : spy) rows.push_back(args[0].toInt());
    return rows;
  }

  // Each test gets a fresh folder. It is declared before Live, so the store is destroyed before
  // its folder is removed.
  QTemporaryDir Dir;
  std::unique_ptr<TSettingsStore> Live;
};

TEST_F(Store, AMissingFileGivesTheDefaultsAndWritesNothing) {
  int writes = 0;
  // The second argument is the hook the store runs ahead of a write; counting its calls shows that
  // loading alone never reaches for the disk to write.
  TSettingsStore store(Path(), [&] { ++writes; });
  QSignalSpy changed(&store, &TSettingsStore::Changed);
  store.Load();
  EXPECT_EQ(store.Settings(), TSettings{});
  EXPECT_EQ(changed.count(), 0);
  EXPECT_EQ(writes, 0);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(Path())));
}

TEST_F(Store, LoadingHoldsEachValueAsTheProgramCan) {
  struct TCase {
    const char* Text;
    int32_t TSettings::*Member;
    int32_t Held;
  };
  // The HotKey rows fit a code of flags times 1000 plus key, with the flags capped at 15. So -1 is
  // 65535 in its low 16 bits, 65 thousands and 535, and is held as 15535; 1008 loses its key 8 and
  // keeps 1000.
  const TCase cases[] = {
      // A choice past its list is no choice.
      {"[Alarm]\r\nSCmode=4\r\n", &TSettings::AlarmSCmode, 4},
      {"[Alarm]\r\nSCmode=5\r\n", &TSettings::AlarmSCmode, -1},
      {"[Alarm]\r\nSCmode=-7\r\n", &TSettings::AlarmSCmode, -1},
      {"[Alarm]\r\nPCmode=11\r\n", &TSettings::AlarmPCmode, 11},
      {"[Alarm]\r\nPCmode=12\r\n", &TSettings::AlarmPCmode, -1},
      {"[Signal]\r\nSCmode=5\r\n", &TSettings::SignalSCmode, -1},
      {"[Signal]\r\nPCmode=6\r\n", &TSettings::SignalPCmode, -1},
      {"[Signal]\r\nInterval=9\r\n", &TSettings::SignalInterval, 9},
      {"[Signal]\r\nInterval=12\r\n", &TSettings::SignalInterval, -1},
      // Bounded values are clamped.
      {"[Additional]\r\nTranslucency=256\r\n", &TSettings::Translucency, 255},
      {"[Additional]\r\nTranslucency=-1\r\n", &TSettings::Translucency, 0},
      {"[Options]\r\nLateLimit=5000\r\n", &TSettings::LateLimit, 1440},
      {"[Options]\r\nLateLimit=-5\r\n", &TSettings::LateLimit, 0},
      {"[Options]\r\nSnoozeMinutes=0\r\n", &TSettings::SnoozeMinutes, 1},
      {"[Options]\r\nSnoozeMinutes=61\r\n", &TSettings::SnoozeMinutes, 60},
      // A hot key is held as its combination's code.
      {"[Additional]\r\nHotKey=3088\r\n", &TSettings::HotKey, 3088},
      {"[Additional]\r\nHotKey=16088\r\n", &TSettings::HotKey, 15088},  // all four flags
      {"[Additional]\r\nHotKey=1008\r\n", &TSettings::HotKey, 1000},    // Backspace is no key
      {"[Additional]\r\nHotKey=70000\r\n", &TSettings::HotKey, 4464},   // its low 16 bits
      {"[Additional]\r\nHotKey=-1\r\n", &TSettings::HotKey, 15535},
      // The Position keys stand as they are, off the screen too.
      {"[Position]\r\nLeft=-30000\r\n", &TSettings::PositionLeft, -30000},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    // Each case writes its own file and builds a new store, so no value carries over from the case
    // before.
    EXPECT_EQ(Load(c.Text).Settings().*c.Member, c.Held);
  }
}

TEST_F(Store, TheHandEditedFileIsHeldAsTheProgramCan) {
  TSettingsStore store(kFixtures + "hand-edited.cfg");
  store.Load();
  const TSettings& s = store.Settings();
  EXPECT_EQ(s.SignalInterval, -1);  // 12: past the list
  EXPECT_EQ(s.Translucency, 32);
  EXPECT_EQ(s.HotKey, 0x1074);
  EXPECT_EQ(s.SignalExternalFile, "C:\\My Sounds\\chime.wav");
  ASSERT_EQ(s.Alarms.size(), 2u);
  // A time is held as typed, even one that is not in hh:mm form; loading neither repairs nor drops
  // the alarm.
  EXPECT_EQ(s.Alarms[1].Time, "7:5");
  EXPECT_EQ(s.Alarms[1].DaysText, "MO ");
}

// A value for a row that differs from the one held: another choice, the other end of a range,
// another combination, more text.
void SetOtherValue(TSettingsStore& store, const TSettingDef& def) {
  // This is a reference to the live settings, so each new value below is worked out from what the
  // store holds just before Set.
  const TSettings& s = store.Settings();
  // The row's member pointer is a variant over the field types, and the lambda is instantiated
  // once for each. The branches must be if constexpr, since adding text or taking a remainder
  // would not compile for every type.
  std::visit(
      [&](auto member) {
        using T = std::decay_t<decltype(s.*member)>;
        if constexpr (std::is_same_v<T, bool>) {
          store.Set(member, !(s.*member));
        } else if constexpr (std::is_same_v<T, std::string>) {
          store.Set(member, s.*member + "x");
        } else if (def.HotKey) {
          // Hot keys are tested before the list and range cases because they need a code that is
          // held unchanged; switching between two such codes always gives a real change.
          store.Set(member, s.*member == 3088 ? 116 : 3088);
        } else if (def.Items > 0) {
          // From no choice, -1, this gives 0; from the last entry it wraps, as 4 in a list of 5
          // becomes (4 + 1) % 5 = 0. A list of one entry already chosen would give the same value
          // back.
          store.Set(member, (s.*member + 1) % def.Items);
        } else {
          store.Set(member, s.*member == def.Min ? def.Max : def.Min);
        }
      },
      def.Member);
}

TEST_F(Store, EverySetTellsItsRowOnceAndOnlyOnARealChange) {
  TSettingsStore& store = Load("");
  const auto table = SettingTable();
  for (size_t row = 0; row < table.size(); ++row) {
    SCOPED_TRACE(std::string(table[row].Section) + "." + std::string(table[row].Key));
    const TSettings before = store.Settings();
    // A new spy for each row starts its count at zero, so signals from earlier rows don't add up.
    QSignalSpy changed(&store, &TSettingsStore::Changed);
    SetOtherValue(store, table[row]);
    EXPECT_EQ(Rows(changed), std::vector<int>{static_cast<int>(row)});
    EXPECT_NE(store.Settings(), before);
    // Only that row changed.
    TSettings expected = store.Settings();
    // Putting the one field back in a copy and comparing the whole structure shows that no other
    // field moved, without naming the others.
    std::visit([&](auto member) { expected.*member = before.*member; }, table[row].Member);
    EXPECT_EQ(expected, before);
    // The same value again is no change.
    const TSettings after = store.Settings();
    // The value comes from a copy taken after the change, already in its held form, so setting it
    // again must stay silent.
    std::visit([&](auto member) { store.Set(member, after.*member); }, table[row].Member);
    EXPECT_EQ(changed.count(), 1);
  }
}

TEST_F(Store, SetHoldsTheValueAsLoadingWould) {
  TSettingsStore& store = Load("[Additional]\r\nTranslucency=255\r\n[Alarm]\r\nSCmode=-1\r\n");
  QSignalSpy changed(&store, &TSettingsStore::Changed);
  // Values that are held as what is there already change nothing.
  store.Set(&TSettings::Translucency, 300);
  // A choice past the list turns into -1, which is held already. The comparison for a change is
  // thus made on the held form, not on the value passed in.
  store.Set(&TSettings::AlarmSCmode, 5);
  store.Set(&TSettings::AlarmSCmode, -3);
  EXPECT_EQ(changed.count(), 0);
  EXPECT_EQ(store.Settings().Translucency, 255);
  EXPECT_EQ(store.Settings().AlarmSCmode, -1);
  struct TCase {
    int32_t TSettings::*Member;
    int32_t Value;
    int32_t Held;
  };
  // The cases share one store, but each uses a different field, so their order doesn't matter.
  const TCase cases[] = {
      {&TSettings::Translucency, -10, 0},      {&TSettings::LateLimit, 1441, 1440},
      {&TSettings::SnoozeMinutes, -1, 1},      {&TSettings::SignalInterval, 10, -1},
      {&TSettings::SignalPCmode, 6, -1},       {&TSettings::HotKey, 16088, 15088},
      {&TSettings::PositionTop, -5000, -5000},
  };
  for (const TCase& c : cases) {
    store.Set(c.Member, c.Value);
    EXPECT_EQ(store.Settings().*c.Member, c.Held) << c.Value;
  }
}

TEST_F(Store, TextIsHeldAsAOneLineFieldHoldsIt) {
  TSettingsStore& store = Load("");
  struct TCase {
    std::string Text;
    std::string Held;
  };
  // The limit is 32767 units: 32765 letters and one two-unit character fill it exactly, so the d
  // after them is dropped. With 32766 letters only half of that character fits.
  const TCase cases[] = {
      {std::string(40000, 'a'), std::string(32767, 'a')},
      {std::string(32767, 'b'), std::string(32767, 'b')},
      // Broken UTF-8 becomes the replacement character, as text of the toolkit.
      {"C:\\a\xff.wav", "C:\\a\xef\xbf\xbd.wav"},
      {"\xc3", "\xef\xbf\xbd"},
      {"Caf\xc3\xa9", "Caf\xc3\xa9"},
      // Counted in UTF-16 units: a character outside the basic plane takes two.
      {std::string(32765, 'c') + "\xf0\x9f\x98\x80" + "d",
       std::string(32765, 'c') + "\xf0\x9f\x98\x80"},
      // One cut in half leaves its first half, which UTF-8 cannot hold: the toolkit's '?'.
      {std::string(32766, 'c') + "\xf0\x9f\x98\x80", std::string(32766, 'c') + "?"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text.substr(0, 12));
    store.Set(&TSettings::AlarmExternalFile, c.Text);
    EXPECT_EQ(store.Settings().AlarmExternalFile, c.Held);
  }
}

TEST_F(Store, SetAlarmsHoldsTheListAndTellsItsRow) {
  TSettingsStore& store =
      Load("[Alarms]\r\nCount=1\r\n0Caption=Wake\r\n0Time=07:30\r\n0DOF=0111110\r\n0Enabled=1\r\n");
  ASSERT_EQ(store.Settings().Alarms.size(), 1u);
  // The mask starts on Sunday: 0111110 has its first and last digits off, which leaves Monday to
  // Friday. Each day's name is followed by a space, the last one too.
  EXPECT_EQ(store.Settings().Alarms[0].DaysText, "MO TU WE TH FR ");
  QSignalSpy changed(&store, &TSettingsStore::Changed);
  std::vector<TAlarmEntry> alarms = store.Settings().Alarms;
  store.SetAlarms(alarms);
  EXPECT_EQ(changed.count(), 0);
  TAlarmEntry tea;
  tea.Name = "T\xe9";  // not UTF-8
  tea.Time = "16:30";
  tea.DayMask = "1000001";
  // The day text is derived from the mask, so whatever the caller passes here is replaced: 1000001
  // comes back as Sunday and Saturday.
  tea.DaysText = "stale";
  alarms.push_back(tea);
  store.SetAlarms(alarms);
  EXPECT_EQ(Rows(changed), std::vector<int>{TSettingsStore::kAlarmsRow});
  ASSERT_EQ(store.Settings().Alarms.size(), 2u);
  EXPECT_EQ(store.Settings().Alarms[1].Name, "T\xef\xbf\xbd");
  EXPECT_EQ(store.Settings().Alarms[1].DaysText, "SU SA ");
  EXPECT_EQ(store.Settings().Alarms[0], alarms[0]);
}

TEST_F(Store, ReplaceTellsEachChangedRowAndTheList) {
  TSettingsStore& store = Load("");
  TSettings next = store.Settings();
  next.Translucency = 500;  // held as 255
  next.OsdSeconds = true;
  next.Alarms.push_back({});
  QSignalSpy changed(&store, &TSettingsStore::Changed);
  store.Replace(next);
  // Rows are reported in ascending table order whatever order the fields were assigned in, and the
  // alarm list comes last.
  EXPECT_EQ(Rows(changed),
            (std::vector<int>{SettingRow(&TSettings::OsdSeconds),
                              SettingRow(&TSettings::Translucency), TSettingsStore::kAlarmsRow}));
  EXPECT_EQ(store.Settings().Translucency, 255);
  // The held values are already clamped, so replacing them with themselves finds no difference and
  // the count stays at 3.
  store.Replace(store.Settings());
  EXPECT_EQ(changed.count(), 3);
}

TEST_F(Store, AFullSaveFromNothingWritesWhatWindowsWrites) {
  TSettingsStore windows(kFixtures + "written-by-windows.cfg");
  windows.Load();
  TSettingsStore& store = Load("");
  // The store was loaded from an empty file; removing it makes the save below create the file
  // anew.
  QFile::remove(QString::fromStdString(Path()));
  store.Replace(windows.Settings());
  const TSettings& s = store.Settings();
  std::string error;
  ASSERT_TRUE(store.Save(&error)) << error;
  // Save leaves the position keys to their own writers, so both of these calls are needed before
  // the [Position] section can match.
  ASSERT_TRUE(store.SavePosition(s.PositionLeft, s.PositionTop, &error)) << error;
  ASSERT_TRUE(store.SaveVisible(s.PositionVisible, &error)) << error;
  // The same bytes, with the program's own [Options] section before [Position].
  std::string expected = ReadBytes(kFixtures + "written-by-windows.cfg");
  // An unreadable fixture would read as empty; stopping here keeps the insert below from throwing
  // on a section that isn't found.
  ASSERT_FALSE(expected.empty());
  expected.insert(
      expected.find("[Position]"),
      "[Options]\r\nLateLimit=30\r\nSnoozeMinutes=10\r\nNotify=1\r\nWakeFromSleep=0\r\n");
  EXPECT_EQ(ReadBytes(Path()), expected);
  // Loaded again, the same settings.
  TSettingsStore again(Path());
  again.Load();
  // The fixture has no [Options] section, so this also shows that the four values written for it
  // are the defaults.
  EXPECT_EQ(again.Settings(), windows.Settings());
}

// The file with every option of this version set: the store holds them, a save with the
// position writers after it gives the file back, and set back to its default an option goes.
TEST_F(Store, AFileWithTheNewOptionsComesBackFromASave) {
  const std::string bytes = ReadBytes(kFixtures + "with-new-options.cfg");
  TSettingsStore& store = Load(bytes);
  const TSettings& s = store.Settings();
  EXPECT_EQ(s.RiseSeconds, 45);
  EXPECT_EQ(s.StopRingingThen, 1);
  EXPECT_TRUE(s.KeepCountdowns);
  QFile::remove(QString::fromStdString(Path()));
  std::string error;
  ASSERT_TRUE(store.Save(&error)) << error;
  ASSERT_TRUE(store.SavePosition(s.PositionLeft, s.PositionTop, &error)) << error;
  ASSERT_TRUE(store.SaveVisible(s.PositionVisible, &error)) << error;
  EXPECT_EQ(ReadBytes(Path()), bytes);
  store.Set(&TSettings::RiseSeconds, 0);
  ASSERT_TRUE(store.Save(&error)) << error;
  TSettingsStore again(Path());
  again.Load();
  EXPECT_EQ(again.Settings().RiseSeconds, 0);
  EXPECT_EQ(ReadBytes(Path()).find("RiseSeconds"), std::string::npos);
}

TEST_F(Store, ASaveWritesWhatIsHeldAndASecondSaveChangesNothing) {
  TSettingsStore& store = Load(
      "[Signal]\r\nInterval=12\r\n[Additional]\r\nTranslucency=900\r\n"
      "[Options]\r\nSnoozeMinutes=0\r\nFuture=kept\r\n");
  ASSERT_TRUE(store.Save());
  const std::string once = ReadBytes(Path());
  // The file gets the held value and not the text that was loaded: 12 became -1 and 900 became
  // 255.
  EXPECT_NE(once.find("Interval=-1\r\n"), std::string::npos) << once;
  EXPECT_NE(once.find("Translucency=255\r\n"), std::string::npos) << once;
  // Keys of [Options] stay in their order, a key this version does not know among them.
  EXPECT_NE(
      once.find("[Options]\r\nSnoozeMinutes=1\r\nFuture=kept\r\nLateLimit=30\r\nNotify=1\r\n"),
      std::string::npos)
      << once;
  ASSERT_TRUE(store.Save());
  // The first save has already added the missing keys and corrected the values, so the second
  // finds nothing to alter or reorder.
  EXPECT_EQ(ReadBytes(Path()), once);
}

TEST_F(Store, ThePositionWritersWriteOnlyTheirKeys) {
  const std::string start =
      "[OSD]\r\nEnable=1\r\n[Position]\r\nLeft=300\r\nTop=200\r\nVisible=1\r\n"
      "[Alarms]\r\nCount=0\r\n";
  TSettingsStore& store = Load(start);
  store.Set(&TSettings::OsdEnable, false);  // not saved yet: stays out of the file
  // Created after the Set above, so that the unsaved change is not among the rows counted below.
  QSignalSpy changed(&store, &TSettingsStore::Changed);
  // Both values lie outside an ordinary screen and are written as given, without clamping.
  ASSERT_TRUE(store.SavePosition(-20, 5000));
  EXPECT_EQ(ReadBytes(Path()),
            "[OSD]\r\nEnable=1\r\n[Position]\r\nLeft=-20\r\nTop=5000\r\nVisible=1\r\n"
            "[Alarms]\r\nCount=0\r\n");
  ASSERT_TRUE(store.SaveVisible(false));
  EXPECT_EQ(ReadBytes(Path()),
            "[OSD]\r\nEnable=1\r\n[Position]\r\nLeft=-20\r\nTop=5000\r\nVisible=0\r\n"
            "[Alarms]\r\nCount=0\r\n");
  EXPECT_EQ(store.Settings().PositionLeft, -20);
  EXPECT_EQ(store.Settings().PositionTop, 5000);
  EXPECT_FALSE(store.Settings().PositionVisible);
  EXPECT_EQ(Rows(changed), (std::vector<int>{SettingRow(&TSettings::PositionLeft),
                                             SettingRow(&TSettings::PositionTop),
                                             SettingRow(&TSettings::PositionVisible)}));
  // A full save leaves them as their writers left them.
  store.Set(&TSettings::PositionLeft, 1);
  // The 1 just set is held only in memory; the file must still say -20 after this save.
  ASSERT_TRUE(store.Save());
  EXPECT_NE(ReadBytes(Path()).find("Left=-20\r\nTop=5000\r\nVisible=0\r\n"), std::string::npos);
}

TEST_F(Store, EachWriteFirstLetsTheOwnerMakeItsFolder) {
  const QString folder = Dir.filePath(QStringLiteral("cfg/dawnrook"));
  const std::string path = (folder + QStringLiteral("/config.cfg")).toStdString();
  int writes = 0;
  TSettingsStore store(path, [&] {
    ++writes;
    // mkpath creates the missing parents too and succeeds when the folder exists, so running it
    // before every write does no harm.
    QDir().mkpath(folder);
  });
  store.Load();
  EXPECT_FALSE(QFile::exists(folder));  // nothing at load
  std::string error;
  EXPECT_TRUE(store.SaveVisible(false, &error)) << error;
  // With no file to start from, a position writer creates one holding only its own key, not the
  // defaults of the others.
  EXPECT_EQ(ReadBytes(path), "[Position]\r\nVisible=0\r\n");
  EXPECT_TRUE(store.SavePosition(1, 2, &error)) << error;
  EXPECT_TRUE(store.Save(&error)) << error;
  // One call of the hook for each of the three saves, and none from Load.
  EXPECT_EQ(writes, 3);
}

TEST_F(Store, ARefusedWriteSaysWhyAndLeavesTheOldFileWhole) {
  const std::string old = "[OSD]\r\nEnable=0\r\n[Alarms]\r\nCount=1\r\n0Caption=old\r\n";
  TSettingsStore& store = Load(old);
  store.Set(&TSettings::OsdSeconds, true);
  // The long text makes the full save differ clearly from the old file, so a partial write could
  // not pass for the old bytes.
  store.Set(&TSettings::AlarmExternalFile, std::string(300, 'f'));
  using TWrite = bool (*)(TSettingsStore&, std::string*);
  const std::pair<const char*, TWrite> writes[] = {
      {"full save", [](TSettingsStore& s, std::string* e) { return s.Save(e); }},
      {"position", [](TSettingsStore& s, std::string* e) { return s.SavePosition(1, 2, e); }},
      {"visible", [](TSettingsStore& s, std::string* e) { return s.SaveVisible(false, e); }},
  };
  for (const auto& [name, write] : writes) {
    SCOPED_TRACE(name);
    // A file-size limit makes the write of the new file fail half-way, root or not.
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write fail with EFBIG, the error the test looks for.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    // Every one of the three results is longer than 16 bytes. Only the soft limit is lowered, so
    // the process can raise it again without privileges.
    small.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    const bool saved = write(store, &error);
    // The limit covers every file the process writes, a redirected test log included, so it is
    // lifted before any expectation can print.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, handler);
    EXPECT_FALSE(saved);
    EXPECT_NE(error.find(std::strerror(EFBIG)), std::string::npos) << error;
    EXPECT_EQ(ReadBytes(Path()), old);
    // Hidden files are listed as well, so a temporary file left behind by the failed write would
    // show up here.
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("config.cfg")});
  }
  // A folder where the file should be: nothing was read, so nothing is written over it.
  ASSERT_TRUE(QFile::remove(QString::fromStdString(Path())));
  ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("config.cfg")));
  std::string error;
  EXPECT_FALSE(store.Save(&error));
  EXPECT_EQ(error, Path() + ": not a regular file");
  // The folder must still be there: the refused save neither removed it nor put a file in its
  // place.
  EXPECT_TRUE(QFileInfo(QString::fromStdString(Path())).isDir());
  // The settings held stay as they were.
  EXPECT_TRUE(store.Settings().OsdSeconds);
}

}  // namespace
