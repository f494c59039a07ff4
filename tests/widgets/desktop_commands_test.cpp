// Commands from a later start or D-Bus do what the user's gestures do; the Options page's
// "Start at login" writes and removes the autostart entry.
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include "clock_fixture.h"
#include "config_options.h"

namespace {

// The tests build the clock widget through the shared fixture, drive it by RunCommand or by mouse
// clicks on the Options page, then compare the widget's state, the recorded sound and the files on
// disk. Order matters: sound files, settings and the autostart path are put in place before Create
// makes the widget that uses them. RunCommand's result is tested too: true for Show, Configure and
// Quit, while Silence and Snooze give true only if an alert was ringing.
class DesktopCommands : public ClockTest {};

// Visible=0 starts the widget hidden, which the Show test needs; with SCmode=2 the alert plays
// ring_2.wav, the name the Silence test expects.
const char kConfig[] =
    "[Position]\r\nLeft=200\r\nTop=150\r\nVisible=0\r\n"
    "[Alarm]\r\nUseSoundCard=1\r\nSCmode=2\r\nUsePCSpeaker=0\r\n";

TEST_F(DesktopCommands, ShowRestoresAHiddenWidgetAsRestoreClockDoes) {
  MakeSoundFiles();
  WriteConfig(kConfig);
  TF_AClock& w = Create();
  ASSERT_FALSE(w.isVisible());
  EXPECT_TRUE(w.RunCommand(TCommand::Show));
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.mHideShow->text(), "Hide clock");
  EXPECT_NE(ReadConfig().find("Visible=1"), std::string::npos) << ReadConfig();

  // Shown already: only brought to the front, nothing written.
  WriteConfig("marker");
  // Any save made by this second Show would replace the marker text and fail the comparison below.
  EXPECT_TRUE(w.RunCommand(TCommand::Show));
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(ReadConfig(), "marker");
}

TEST_F(DesktopCommands, ConfigureOpensTheDialog) {
  TF_AClock& w = Create();
  ASSERT_FALSE(Config().isVisible());
  EXPECT_TRUE(w.RunCommand(TCommand::Configure));
  EXPECT_TRUE(Config().isVisible());
  EXPECT_TRUE(w.RunCommand(TCommand::Configure));  // open already: stays, one dialog
  EXPECT_TRUE(Config().isVisible());
  Config().close();
}

TEST_F(DesktopCommands, SilenceStopsARingingAlertAndSaysWhetherOneRang) {
  MakeSoundFiles();
  WriteConfig(kConfig);
  TF_AClock& w = Create();
  EXPECT_FALSE(w.RunCommand(TCommand::Silence));
  w.StartAlert();
  ASSERT_TRUE(w.Alerting);
  ASSERT_EQ(Sound.Current(), ExeDir() + "ring_2.wav");
  EXPECT_TRUE(w.RunCommand(TCommand::Silence));
  EXPECT_FALSE(w.Alerting);
  EXPECT_EQ(Sound.Current(), "");
  EXPECT_EQ(w.TrayIconIndex, 4);
  EXPECT_FALSE(w.RunCommand(TCommand::Silence));
}

TEST_F(DesktopCommands, SnoozeSilencesARingingAlertAndSaysWhetherOneRang) {
  MakeSoundFiles();
  WriteConfig(kConfig);
  TF_AClock& w = Create();
  EXPECT_FALSE(w.RunCommand(TCommand::Snooze));
  // A snooze with nothing ringing must leave no due time behind, or an alert could come later that
  // nobody had put off.
  EXPECT_FALSE(w.SnoozeDueMs.has_value());
  w.StartAlert();
  EXPECT_TRUE(w.RunCommand(TCommand::Snooze));
  EXPECT_FALSE(w.Alerting);
  EXPECT_EQ(Sound.Current(), "");
  EXPECT_TRUE(w.SnoozeDueMs.has_value());
}

TEST_F(DesktopCommands, QuitEndsAsExitYesDoesWithoutAskingOrWriting) {
  WriteConfig(kConfig);
  TF_AClock& w = Create();
  w.RunCommand(TCommand::Configure);  // even with the dialog open
  QSignalSpy exits(&w, &TF_AClock::ExitRequested);
  TBoxAnswerer boxes(QMessageBox::No);
  EXPECT_TRUE(w.RunCommand(TCommand::Quit));
  EXPECT_EQ(exits.count(), 1);
  EXPECT_TRUE(boxes.Boxes.empty());
  // Closing the dialog by its button saves the settings; quitting with it open must not, so the
  // file has to stay equal to kConfig.
  EXPECT_EQ(ReadConfig(), kConfig);
}

TEST_F(DesktopCommands, SoundsAndSettingsFromTheGivenPlaces) {
  // The installed layout: settings and sounds in folders of their own.
  QTemporaryDir other;
  MakeSoundFiles();
  TClockDeps deps;
  deps.Sound = &Sound;
  deps.HotKeys = &HotKeys;
  deps.LocalTime = Clock.Source();
  deps.ExePath = other.filePath(QStringLiteral("bin/dawnrook")).toStdString();
  deps.ConfigDir = other.filePath(QStringLiteral("cfg/dawnrook")).toStdString();
  deps.ConfigFile = deps.ConfigDir + "/config.cfg";
  deps.SoundDir = ExeDir();
  // With the fixture's own settings file gone, the last check can tell whether anything was
  // written beside the sounds.
  QFile::remove(Dir.filePath(QStringLiteral("config.cfg")));
  Form = std::make_unique<TF_AClock>(deps);
  EXPECT_FALSE(QFile::exists(other.filePath(QStringLiteral("cfg"))));  // nothing at start
  Form->StartAlert();
  EXPECT_EQ(Sound.Current(), ExeDir() + "ring_2.wav");
  Form->StopAlert();
  Form->mHideShowClick();  // the first write makes the folder
  EXPECT_TRUE(QFile::exists(QString::fromStdString(deps.ConfigFile)));
  EXPECT_FALSE(ConfigExists());
}

class OptionsPage : public ClockTest {
 protected:
  QCheckBox* Box() { return Config().OptionsPage->StartAtLogin; }
  QString EntryPath() const { return QString::fromStdString(AutostartFile); }
  // A missing or unreadable entry reads as an empty string, so a search in it simply fails.
  std::string Entry() const {
    QFile file(EntryPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
  }
};

TEST_F(OptionsPage, StartAtLoginWritesAndRemovesTheEntry) {
  // The test does not make the folders xdg/autostart itself; writing the entry has to.
  AutostartFile =
      Dir.filePath(QStringLiteral("xdg/autostart/org.dawnrook.Dawnrook.desktop")).toStdString();
  // The path holds a space, so its quotes must reach the Exec line unchanged; without them it
  // would split into two arguments.
  AutostartExec = "\"/opt/my clock/dawnrook\"";
  Create();
  TF_Config& c = OpenConfig();
  c.PageControl1->setCurrentWidget(c.OptionsPage);
  ASSERT_TRUE(Box()->isEnabled());
  EXPECT_FALSE(Box()->isChecked());
  // Clicks 6 pixels from the left edge, on the indicator, because a row can be wider than its
  // clickable part.
  QTest::mouseClick(Box(), Qt::LeftButton, {}, QPoint(6, Box()->height() / 2));
  EXPECT_TRUE(Box()->isChecked());
  EXPECT_NE(Entry().find("\nExec=\"/opt/my clock/dawnrook\"\n"), std::string::npos) << Entry();
  QTest::mouseClick(Box(), Qt::LeftButton, {}, QPoint(6, Box()->height() / 2));
  EXPECT_FALSE(Box()->isChecked());
  EXPECT_FALSE(QFile::exists(EntryPath()));
  // Not a setting of config.cfg.
  c.close();
  EXPECT_EQ(ReadConfig().find("Start"), std::string::npos);
}

TEST_F(OptionsPage, TheBoxShowsWhetherTheEntryExists) {
  AutostartFile = Dir.filePath(QStringLiteral("org.dawnrook.Dawnrook.desktop")).toStdString();
  Create();
  EXPECT_FALSE(Box()->isChecked());
  {
    // An empty file is enough, as existence alone decides. It appears after the widget was
    // created, so a state remembered from the start would be wrong.
    QFile file(EntryPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  TF_Config& c = OpenConfig();
  c.PageControl1->setCurrentWidget(c.OptionsPage);
  EXPECT_TRUE(Box()->isChecked());
}

TEST_F(OptionsPage, ARefusedWriteSaysSoAndLeavesTheBoxClear) {
  // A file where the autostart folder should be: no one can write there, root included.
  {
    QFile blocker(Dir.filePath(QStringLiteral("autostart")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  }
  AutostartFile =
      Dir.filePath(QStringLiteral("autostart/org.dawnrook.Dawnrook.desktop")).toStdString();
  Create();
  TF_Config& c = OpenConfig();
  c.PageControl1->setCurrentWidget(c.OptionsPage);
  TBoxAnswerer boxes(QMessageBox::Ok);
  QTest::mouseClick(Box(), Qt::LeftButton, {}, QPoint(6, Box()->height() / 2));
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  EXPECT_TRUE(boxes.Boxes[0].Text.startsWith("Unable to write to " + EntryPath()))
      << boxes.Boxes[0].Text.toStdString();
  EXPECT_EQ(boxes.Boxes[0].Icon, QMessageBox::Critical);
  // The click has already ticked the box by itself, so the failed write must clear it again.
  EXPECT_FALSE(Box()->isChecked());
}

}  // namespace
