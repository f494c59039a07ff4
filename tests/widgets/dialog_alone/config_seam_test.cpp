// The dialog on its own, with a recording clock behind TClockSeam: the settings table and
// what the dialog asks of the clock.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <string>
#include <vector>

#include "clock_seam.h"
#include "fakes.h"
#include "gen_func.h"
#include "profile_file.h"
#include "settings.h"
#include "tf_config.h"

namespace {

class TRecordingClock : public TClockSeam {
 public:
  void StartAlert() override { Calls.push_back("StartAlert"); }
  void StopAlert() override { Calls.push_back("StopAlert"); }
  void StartTimerAlert(const std::string& name) override {
    Calls.push_back("StartTimerAlert " + name);
  }
  void StartMelody(int index, bool once) override {
    Calls.push_back("StartMelody " + std::to_string(index) + (once ? " once" : ""));
  }
  void ReleaseAlertHotKey() override { Calls.push_back("ReleaseAlertHotKey"); }
  THotKeyRec& AlertHotKeyRec() override { return HotKey; }
  void ApplyDisplaySettings() override { Calls.push_back("ApplyDisplaySettings"); }
  void TickNow() override {
    Calls.push_back(QFile::exists(QString::fromStdString(WritableConfigPath()))
                        ? "TickNow after the save"
                        : "TickNow");
  }
  TSoundOutput* Sound() const override { return SoundOutput; }
  std::string SoundDir() const override { return Folder; }
  std::string WritableConfigPath() const override { return ::ConfigPath(Folder); }
  int64_t ReadMonotonicMs() const override { return 0; }

  std::vector<std::string> Calls;
  THotKeyRec HotKey;
  TSoundOutput* SoundOutput = nullptr;
  std::string Folder;
};

class ConfigSeam : public testing::Test {
 protected:
  ConfigSeam() {
    Clock.SoundOutput = &Sound;
    Clock.Folder = Dir.path().toStdString() + "/";
  }
  QTemporaryDir Dir;
  TRecordingSound Sound;
  TRecordingClock Clock;
  TF_Config Config{&Clock};
};

// Every value differs from its default, so a setting without a control of its own comes
// back as the default (or as another setting's value) and shows.
TSettings UnusualSettings() {
  TSettings s;
  s.OsdEnable = false;
  s.OsdShowDigitalTime = false;
  s.OsdSeconds = true;
  s.OsdDayOfDate = false;
  s.OsdDayOfWeek = false;
  s.OsdFlashSI = true;
  s.HotKey = 0x0C10;  // Ctrl+Alt+P
  s.Translucency = 77;
  s.AlarmUseSoundCard = false;
  s.AlarmUsePCSpeaker = false;
  s.AlarmSCmode = 4;
  s.AlarmPCmode = 1;
  s.AlarmExternalFile = "/tmp/ring me.wav";
  s.SignalInterval = 3;
  s.SignalUseSoundCard = false;
  s.SignalUsePCSpeaker = false;
  s.SignalSCmode = 0;
  s.SignalPCmode = 2;
  s.SignalExternalFile = "/tmp/signal.wav";
  TAlarmEntry a;
  a.Name = "Work";
  a.Time = "06:45";
  a.DayMask = "0111110";
  a.DaysText = BuildDaysText(a.DayMask);
  a.Enabled = false;
  s.Alarms = {a, TAlarmEntry{"Other", "23:59", BuildDaysText("1000000"), "1000000", true}};
  return s;
}

}  // namespace

TEST_F(ConfigSeam, EverySettingComesBackFromItsControl) {
  const TSettings s = UnusualSettings();
  Config.SettingsToControls(s);
  EXPECT_EQ(Clock.HotKey, DecodeHotKey(s.HotKey));
  EXPECT_EQ(Config.Edit1->text().toStdString(), HotKeyText(Clock.HotKey));
  // The Position keys belong to the widget, not to a control.
  TSettings expected = s;
  expected.PositionLeft = TSettings{}.PositionLeft;
  expected.PositionTop = TSettings{}.PositionTop;
  expected.PositionVisible = TSettings{}.PositionVisible;
  EXPECT_EQ(Config.ControlsToSettings(), expected);
  EXPECT_TRUE(Clock.Calls.empty());  // loading asks nothing of the clock but the hot key
}

// Until the dialog is first opened, the widget runs by the settings as the controls would
// hold them; for any file, that must be exactly what the built dialog's controls give back.
TEST_F(ConfigSeam, SettingsKeptBeforeTheDialogIsBuiltAreWhatItsControlsHold) {
  std::vector<std::pair<std::string, TSettings>> cases;
  TSettings odd = UnusualSettings();
  odd.AlarmSCmode = 5;  // one past the list
  odd.AlarmPCmode = -7;
  odd.SignalInterval = 10;
  odd.SignalSCmode = 2147483647;
  odd.SignalPCmode = 6;
  odd.Translucency = 300;
  odd.HotKey = 0x7fffffff;
  odd.AlarmExternalFile = std::string(40000, 'x');  // longer than a line edit takes
  odd.SignalExternalFile = "broken \xff\xfe UTF-8";
  odd.Alarms = {TAlarmEntry{"Na\xc3", "7:3", "",
                            "11\xe2\x82\xac"
                            "0101",
                            false}};
  cases.emplace_back("values the controls cannot hold", odd);
  cases.emplace_back("defaults", TSettings{});
  const QDir corpus(QStringLiteral(DAWNROOK_FUZZ_CORPUS));
  const QStringList files = corpus.entryList(QDir::Files);
  ASSERT_GT(files.size(), 100);
  for (const QString& name : files) {
    QFile file(corpus.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    cases.emplace_back(name.toStdString(),
                       ReadSettings(TProfileFile::FromBytes(file.readAll().toStdString())));
  }
  for (const auto& [name, s] : cases) {
    Config.SettingsToControls(s);
    TSettings held = TF_Config::AsControlsHold(s);
    EXPECT_TRUE(TF_Config::AsControlsHold(held) == held) << name;
    held.PositionLeft = TSettings{}.PositionLeft;
    held.PositionTop = TSettings{}.PositionTop;
    held.PositionVisible = TSettings{}.PositionVisible;
    EXPECT_TRUE(held == Config.ControlsToSettings()) << name;
  }
}

TEST_F(ConfigSeam, ClosingAppliesTheDisplaySavesThenTicks) {
  Config.SettingsToControls(UnusualSettings());
  Config.show();
  Config.Button1->click();
  EXPECT_EQ(Clock.Calls,
            (std::vector<std::string>{"ApplyDisplaySettings", "TickNow after the save"}));
  QFile file(QString::fromStdString(Clock.WritableConfigPath()));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray saved = file.readAll();
  EXPECT_TRUE(saved.contains("HotKey=3088\r\n")) << saved.toStdString();
  EXPECT_TRUE(saved.contains("Translucency=77\r\n")) << saved.toStdString();
}

TEST_F(ConfigSeam, APickedMelodyStopsTheAlertFirst) {
  Config.SettingsToControls(TSettings{});
  // One key stroke on the list, as a user picks: only a user's choice previews.
  Config.ComboBox2->setCurrentIndex(2);
  QTest::keyClick(Config.ComboBox2, Qt::Key_Down);
  ASSERT_EQ(Config.ComboBox2->currentIndex(), 3);
  EXPECT_EQ(Clock.Calls, (std::vector<std::string>{"StopAlert", "StartMelody 3 once"}));
}
