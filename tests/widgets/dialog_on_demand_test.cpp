// The dialog is built when it is first opened. Until then the widget runs by the settings as
// loaded: it must ring, show and save exactly as it would with the dialog built.
#include <QAction>
#include <QLineEdit>
#include <QSlider>
#include <QSystemTrayIcon>
#include <QTreeWidget>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "clock_fixture.h"

namespace {

// Values the controls cannot hold as they are (a level past its list, a melody before it)
// beside ordinary ones.
const char kConfig[] =
    "[OSD]\r\nEnable=1\r\nSeconds=1\r\nFlashSI=1\r\n"
    "[Additional]\r\nHotKey=3088\r\nTranslucency=77\r\n"
    "[Signal]\r\nInterval=1\r\nUseSoundCard=1\r\nSCmode=1\r\nUsePCSpeaker=1\r\nPCmode=-3\r\n"
    "[Alarm]\r\nUseSoundCard=1\r\nSCmode=9\r\nUsePCSpeaker=1\r\nPCmode=3\r\n"
    "[Alarms]\r\nCount=2\r\n0Caption=Wake\r\n0Time=07:30\r\n0DOF=1111111\r\n0Enabled=1\r\n"
    "1Caption=Tea\r\n1Time=07:31\r\n1DOF=1111111\r\n1Enabled=1\r\n"
    "[Options]\r\nSnoozeMinutes=7\r\n";

struct TRun {
  std::vector<std::string> Sounds;
  int HotKeyRegistrations = 0;
  std::vector<std::string> Notices;
  std::string Tooltip;
  bool Flags[5] = {};
  double Opacity = 0;
  std::string Saved;
  bool DialogBuilt = false;
};

class DialogOnDemand : public ClockTest {
 protected:
  TRun Run(bool buildDialogFirst) {
    Form.reset();
    WriteConfig(kConfig);
    Clock.Set(2026, 12, 14, 7, 29, 55);
    Sound.Clear();
    Sound.BeepsTakeTime = false;
    HotKeys.RegisterCalls = 0;
    Notifier.Log.clear();
    TF_AClock& w = Create();
    if (buildDialogFirst) Config();
    TickAt(7, 29, 59);
    TickAt(7, 30, 0);  // the timed signal and Wake
    w.Snooze();
    TickAt(7, 31, 0);  // Tea
    w.StopAlert();
    w.mEnableOSD->trigger();  // the display off, saved at once

    TRun run;
    for (const TRecordingSound::TPlay& p : Sound.Plays())
      run.Sounds.push_back(p.Name + " " + std::to_string(p.Flags));
    run.HotKeyRegistrations = HotKeys.RegisterCalls;
    for (const auto& shown : Notifier.Log)
      run.Notices.push_back(shown.Kind + " " + shown.Summary + " " + shown.Body);
    run.Tooltip = w.TrayIcon->toolTip().toStdString();
    run.Flags[0] = w.ShowTime;
    run.Flags[1] = w.ShowDate;
    run.Flags[2] = w.ShowDay;
    run.Flags[3] = w.ShowSeconds;
    run.Flags[4] = w.FlashSeconds;
    run.Opacity = w.windowOpacity();
    run.Saved = ReadConfig();
    run.DialogBuilt = w.F_Config != nullptr;
    return run;
  }
};

TEST_F(DialogOnDemand, WithoutTheDialogTheClockRingsShowsAndSavesAsWithIt) {
  MakeSoundFiles();
  TRun without = Run(false);
  EXPECT_FALSE(without.DialogBuilt);
  // The run did something worth comparing.
  EXPECT_GE(without.Sounds.size(), 2u);
  EXPECT_EQ(without.HotKeyRegistrations, 2);
  EXPECT_NE(without.Tooltip.find("Snoozed until 07:37"), std::string::npos) << without.Tooltip;
  EXPECT_NE(without.Saved.find("[OSD]\r\nEnable=0\r\n"), std::string::npos) << without.Saved;
  EXPECT_NE(without.Saved.find("SCmode=-1\r\n"), std::string::npos) << without.Saved;

  const TRun with = Run(true);
  EXPECT_TRUE(with.DialogBuilt);
  EXPECT_EQ(without.Sounds, with.Sounds);
  EXPECT_EQ(without.HotKeyRegistrations, with.HotKeyRegistrations);
  EXPECT_EQ(without.Notices, with.Notices);
  EXPECT_EQ(without.Tooltip, with.Tooltip);
  EXPECT_TRUE(std::equal(std::begin(without.Flags), std::end(without.Flags), with.Flags));
  EXPECT_EQ(without.Opacity, with.Opacity);
  EXPECT_EQ(without.Saved, with.Saved);
}

TEST_F(DialogOnDemand, OpeningBuildsItOnceWithTheSettingsTheClockRunsBy) {
  WriteConfig(kConfig);
  TF_AClock& w = Create();
  ASSERT_EQ(w.F_Config, nullptr);
  w.mConfigure->trigger();
  TF_Config* built = w.F_Config;
  ASSERT_NE(built, nullptr);
  EXPECT_TRUE(built->isVisible());
  EXPECT_EQ(built->ListView1->topLevelItemCount(), 2);
  EXPECT_EQ(built->Edit1->text().toStdString(), HotKeyText(w.AlertHotKey));
  EXPECT_EQ(built->TrackBar1->value(), 77);
  built->close();
  w.mConfigure->trigger();
  EXPECT_EQ(w.F_Config, built);
}

}  // namespace
