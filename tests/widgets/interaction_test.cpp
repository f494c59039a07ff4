// Working with the widget: dragging it, its menu from the tab and the tray icon, the menu's
// commands, the close request and staying on top.
#include <QAction>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>

#include "clock_fixture.h"

namespace {

const std::string kStartConfig =
    "[OSD]\r\nEnable=1\r\nShowDigitalTime=1\r\n"
    "[Position]\r\nLeft=300\r\nTop=200\r\nVisible=1\r\n"
    "[Alarms]\r\nCount=1\r\n0Caption=Wake\r\n0Time=07:30\r\n0DOF=0111110\r\n0Enabled=1\r\n";

std::string WithPosition(int left, int top) {
  return "[OSD]\r\nEnable=1\r\nShowDigitalTime=1\r\n"
         "[Position]\r\nLeft=" +
         std::to_string(left) + "\r\nTop=" + std::to_string(top) +
         "\r\nVisible=1\r\n"
         "[Alarms]\r\nCount=1\r\n0Caption=Wake\r\n0Time=07:30\r\n0DOF=0111110\r\n0Enabled=1\r\n";
}

class Interaction : public ClockTest {
 protected:
  void SetUp() override {
    WriteConfig(kStartConfig);
    MakeSoundFiles();
    Create();
  }
  void TearDown() override {
    if (!Form) return;
    Form->MainPopup->hide();
    // QTest keeps the held buttons between calls; leave none held for the next test.
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
      QTest::mouseRelease(Form->UpImage, b, {}, {1, 1});
  }

  // The pointer as the window system reports it: the cursor is where the event happens.
  static void Press(QWidget* on, QPoint pos, Qt::MouseButton button = Qt::LeftButton) {
    QCursor::setPos(on->mapToGlobal(pos));
    QTest::mousePress(on, button, {}, pos);
  }
  // Moves the cursor to a screen point; the grabbing control gets the move.
  static void MoveTo(QWidget* grabber, QPoint screen) {
    QCursor::setPos(screen);
    QTest::mouseMove(grabber, grabber->mapFromGlobal(screen));
  }
  static void Release(QWidget* on, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseRelease(on, button, {}, on->mapFromGlobal(QCursor::pos()));
  }

  void Ring() {
    Form->StartAlert();
    ASSERT_TRUE(Form->Alerting);
  }
};

TEST_F(Interaction, EveryFaceControlRecordsTheGrabPointInWidgetCoordinates) {
  TF_AClock& w = *Form;
  w.Label1->show();
  QWidget* controls[] = {w.UpImage, w.TimeLabel, w.Image1, w.DateLabel, w.DayLabel, w.Label1};
  const QPoint pos(3, 4);
  for (QWidget* control : controls) {
    SCOPED_TRACE(control->objectName().toStdString());
    Press(control, pos);
    EXPECT_EQ(QPoint(w.DragX, w.DragY), control->pos() + pos);
    Release(control);
  }
}

TEST_F(Interaction, TheWidgetFollowsEveryLeftButtonMoveWithoutAThreshold) {
  TF_AClock& w = *Form;
  ASSERT_EQ(w.pos(), QPoint(300, 200));
  Press(w.TimeLabel, {5, 6});  // the label lies at 24,46 on the face
  const QPoint grab = w.mapToGlobal(QPoint(29, 52));
  MoveTo(w.TimeLabel, grab + QPoint(1, 0));
  EXPECT_EQ(w.pos(), QPoint(301, 200));
  MoveTo(w.TimeLabel, grab + QPoint(1, 1));
  EXPECT_EQ(w.pos(), QPoint(301, 201));
  // Far off the screen: no clamping.
  MoveTo(w.TimeLabel, QPoint(-500, -400));
  EXPECT_EQ(w.pos(), QPoint(-500 - 29, -400 - 52));
  Release(w.TimeLabel);
}

TEST_F(Interaction, OnlyAMoveWithTheLeftButtonHeldMovesTheWidget) {
  TF_AClock& w = *Form;
  for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
    SCOPED_TRACE(int(button));
    Press(w.UpImage, {40, 30}, button);
    EXPECT_EQ(QPoint(w.DragX, w.DragY), QPoint(40, 30));  // the grab point is recorded
    MoveTo(w.UpImage, QPoint(20, 20));
    EXPECT_EQ(w.pos(), QPoint(300, 200));
    Release(w.UpImage, button);
  }
  // With the left button the same move does move it.
  Press(w.UpImage, {40, 30});
  MoveTo(w.UpImage, QPoint(100, 100));
  EXPECT_EQ(w.pos(), QPoint(60, 70));
  Release(w.UpImage);
}

TEST_F(Interaction, ThePositionIsWrittenOnlyAtTheRelease) {
  TF_AClock& w = *Form;
  Press(w.UpImage, {10, 10});
  for (int step = 1; step <= 5; ++step) MoveTo(w.UpImage, QPoint(310 + 7 * step, 210 + step));
  EXPECT_EQ(w.pos(), QPoint(335, 205));
  EXPECT_EQ(ReadConfig(), kStartConfig);  // nothing written while dragging
  Release(w.UpImage);
  // Only Position.Left and Top change; every other line stays as it was.
  EXPECT_EQ(ReadConfig(), WithPosition(335, 205));
}

TEST_F(Interaction, ARefusedPositionWriteIsReportedAndTheProgramGoesOn) {
  TF_AClock& w = *Form;
  // A folder where config.cfg should be: every write of it is refused.
  ASSERT_TRUE(QFile::remove(Dir.filePath(QStringLiteral("config.cfg"))));
  ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("config.cfg")));
  const QString expected =
      QStringLiteral("Unable to write to ") + Dir.filePath(QStringLiteral("config.cfg"));
  TBoxAnswerer boxes(QMessageBox::Ok);
  Press(w.UpImage, {10, 10});
  Release(w.UpImage);
  w.mHideShowClick();
  ASSERT_EQ(boxes.Boxes.size(), 2u);
  for (const TAnsweredBox& box : boxes.Boxes) {
    EXPECT_EQ(box.Caption, "Dawnrook");
    EXPECT_EQ(box.Text, expected);
    EXPECT_EQ(box.Icon, QMessageBox::Critical);
  }
  EXPECT_FALSE(w.isVisible());  // the command itself was done
  EXPECT_EQ(w.mHideShow->text(), "Restore clock");
  // Writable again for the releases of the tear-down.
  ASSERT_TRUE(QDir(Dir.filePath(QStringLiteral("config.cfg"))).removeRecursively());
}

TEST_F(Interaction, EveryReleaseOnTheFaceWritesThePositionAsItIs) {
  TF_AClock& w = *Form;
  struct TCase {
    const char* Name;
    QWidget* Control;
    Qt::MouseButton Button;
    QPoint To;  // where the widget is before the click
  };
  const TCase cases[] = {
      {"left click on the face", w.UpImage, Qt::LeftButton, {320, 210}},
      {"right click on the face", w.UpImage, Qt::RightButton, {330, 220}},
      {"middle click on the face", w.UpImage, Qt::MiddleButton, {340, 230}},
      {"click on the date label", w.DateLabel, Qt::LeftButton, {350, 240}},
      {"off the screen", w.UpImage, Qt::LeftButton, {-2000, 5000}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    w.move(c.To);
    Press(c.Control, {2, 2}, c.Button);
    Release(c.Control, c.Button);
    EXPECT_EQ(ReadConfig(), WithPosition(c.To.x(), c.To.y()));
  }
}

TEST_F(Interaction, APressOnTheFaceWhileRingingStopsTheAlertAndStillDrags) {
  TF_AClock& w = *Form;
  Ring();
  ASSERT_NE(Sound.Current(), "");
  Press(w.UpImage, {30, 20});
  EXPECT_FALSE(w.Alerting);
  EXPECT_EQ(Sound.Current(), "");
  EXPECT_FALSE(w.Timer1->isActive());
  EXPECT_EQ(QPoint(w.DragX, w.DragY), QPoint(30, 20));
  MoveTo(w.UpImage, QPoint(100, 100));
  EXPECT_EQ(w.pos(), QPoint(70, 80));
  Release(w.UpImage);
  EXPECT_FALSE(w.MainPopup->isVisible());
}

TEST_F(Interaction, TheMenuTabOpensTheMenuAtTheCursor) {
  TF_AClock& w = *Form;
  // The tab takes no press: neither a grab point nor a stop.
  Ring();
  Press(w.MenuArea, {10, 10});
  EXPECT_TRUE(w.Alerting);
  EXPECT_EQ(QPoint(w.DragX, w.DragY), QPoint(0, 0));
  // While ringing the release only stops the alert.
  Release(w.MenuArea);
  EXPECT_FALSE(w.Alerting);
  EXPECT_FALSE(w.MainPopup->isVisible());
  EXPECT_EQ(ReadConfig(), kStartConfig);
  // The next release opens the menu with its top-left corner at the cursor, whatever button.
  Press(w.MenuArea, {12, 8}, Qt::RightButton);
  Release(w.MenuArea, Qt::RightButton);
  EXPECT_TRUE(w.MainPopup->isVisible());
  EXPECT_EQ(w.MainPopup->pos(), w.MenuArea->mapToGlobal(QPoint(12, 8)));
  EXPECT_EQ(ReadConfig(), kStartConfig);
}

TEST_F(Interaction, TheTrayIconOpensTheMenuOnAnyButtonUnlessItStopsAnAlert) {
  TF_AClock& w = *Form;
  const QSystemTrayIcon::ActivationReason reasons[] = {
      QSystemTrayIcon::Trigger, QSystemTrayIcon::Context, QSystemTrayIcon::MiddleClick};
  for (auto reason : reasons) {
    SCOPED_TRACE(int(reason));
    QCursor::setPos(700, 5);
    Ring();
    emit w.TrayIcon->activated(reason);
    EXPECT_FALSE(w.Alerting);
    EXPECT_EQ(w.TrayIconIndex, 4);
    EXPECT_FALSE(w.MainPopup->isVisible());
    emit w.TrayIcon->activated(reason);
    EXPECT_TRUE(w.MainPopup->isVisible());
    EXPECT_EQ(w.MainPopup->pos().y(), 5);
    w.MainPopup->hide();
  }
}

TEST_F(Interaction, TheTrayMenuAlsoOpensWhileTheWidgetIsHidden) {
  TF_AClock& w = *Form;
  w.mHideShow->trigger();
  ASSERT_FALSE(w.isVisible());
  emit w.TrayIcon->activated(QSystemTrayIcon::Trigger);
  EXPECT_TRUE(w.MainPopup->isVisible());
  EXPECT_EQ(w.mHideShow->text(), "Restore clock");
}

TEST_F(Interaction, EnableOsdFlipsTheMarkAndCarriesItToTheDialogTheFlagsAndTheFile) {
  TF_AClock& w = *Form;
  TF_Config& c = Config();
  c.CheckBox3->setChecked(true);  // second indicator, not saved yet
  struct TStep {
    bool Mark;  // the check mark after the click
  };
  for (const TStep step : {TStep{false}, TStep{true}, TStep{false}}) {
    SCOPED_TRACE(step.Mark);
    w.ClkTimer->setInterval(1000);
    w.mEnableOSD->trigger();
    EXPECT_EQ(w.mEnableOSD->isChecked(), step.Mark);
    EXPECT_EQ(c.CheckBox1->isChecked(), step.Mark);
    for (QCheckBox* box : {c.CheckBox2, c.CheckBox3, c.CheckBox4, c.CheckBox5, c.CheckBox6})
      EXPECT_EQ(box->isEnabled(), step.Mark) << box->objectName().toStdString();
    EXPECT_EQ(w.ShowTime, step.Mark);
    EXPECT_EQ(w.ShowSeconds, step.Mark);
    EXPECT_FALSE(w.FlashSeconds);
    const std::string file = ReadConfig();
    EXPECT_NE(file.find(step.Mark ? "Enable=1" : "Enable=0"), std::string::npos) << file;
    EXPECT_NE(file.find("Seconds=1"), std::string::npos) << file;  // every setting is saved
    EXPECT_EQ(w.ClkTimer->interval(), 1);
  }
}

TEST_F(Interaction, EnableOsdWhenTheDialogBoxAlreadyMatchesStillCopiesSavesAndTicks) {
  TF_AClock& w = *Form;
  TF_Config& c = Config();
  ASSERT_TRUE(w.mEnableOSD->isChecked());
  c.CheckBox1->setChecked(false);  // changed in the dialog, which was not closed
  ASSERT_TRUE(w.ShowTime);
  w.ClkTimer->setInterval(1000);
  w.mEnableOSD->trigger();
  EXPECT_FALSE(w.mEnableOSD->isChecked());
  EXPECT_FALSE(c.CheckBox1->isChecked());
  EXPECT_FALSE(w.ShowTime || w.ShowDate || w.ShowDay || w.ShowSeconds || w.FlashSeconds);
  EXPECT_NE(ReadConfig().find("[OSD]\r\nEnable=0"), std::string::npos) << ReadConfig();
  EXPECT_EQ(w.ClkTimer->interval(), 1);
}

TEST_F(Interaction, HideAndRestoreSwapTheCaptionAndWriteVisibleOnly) {
  TF_AClock& w = *Form;
  const std::string hidden = [] {
    std::string s = kStartConfig;
    s.replace(s.find("Visible=1"), 9, "Visible=0");
    return s;
  }();
  w.mHideShow->trigger();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.mHideShow->text(), "Restore clock");
  EXPECT_EQ(ReadConfig(), hidden);
  w.mHideShow->trigger();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.mHideShow->text(), "Hide clock");
  EXPECT_EQ(ReadConfig(), kStartConfig);
}

TEST_F(Interaction, ACloseRequestHidesStopsTheAlertAndKeepsTheProgramRunning) {
  TF_AClock& w = *Form;
  QSignalSpy exits(&w, &TF_AClock::ExitRequested);
  Ring();
  EXPECT_TRUE(w.close());
  EXPECT_FALSE(w.isVisible());
  EXPECT_FALSE(w.Alerting);
  EXPECT_EQ(Sound.Current(), "");
  EXPECT_EQ(w.mHideShow->text(), "Restore clock");
  EXPECT_NE(ReadConfig().find("Visible=0"), std::string::npos);
  EXPECT_EQ(exits.count(), 0);
  // The tick goes on and "Restore clock" brings the widget back.
  EXPECT_TRUE(w.ClkTimer->isActive());
  w.mHideShow->trigger();
  EXPECT_TRUE(w.isVisible());
  EXPECT_NE(ReadConfig().find("Visible=1"), std::string::npos);
}

TEST_F(Interaction, ACloseRequestWithoutAnAlertStillStopsTheSoundCard) {
  TF_AClock& w = *Form;
  Config().Edit3->setText(QString::fromStdString(ExeDir() + "ring_2.wav"));
  Config().Button27Click();  // a looped preview
  ASSERT_NE(Sound.Current(), "");
  w.close();
  EXPECT_EQ(Sound.Current(), "");
}

TEST_F(Interaction, ExitAsksAndEndsOnlyOnYes) {
  TF_AClock& w = *Form;
  QSignalSpy exits(&w, &TF_AClock::ExitRequested);
  Ring();
  const std::string sound = Sound.Current();

  TAnsweredBox box;
  AnswerNextMessageBox(QMessageBox::No, &box);
  w.mExit->trigger();
  ASSERT_TRUE(box.Seen);
  EXPECT_EQ(box.Caption, "Close");
  EXPECT_EQ(box.Text, "Do you really want to close Dawnrook?");
  EXPECT_EQ(box.Icon, QMessageBox::Question);
  EXPECT_EQ(box.Buttons, QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(exits.count(), 0);
  // No leaves a ringing alert ringing and writes nothing.
  EXPECT_TRUE(w.Alerting);
  EXPECT_EQ(Sound.Current(), sound);
  EXPECT_TRUE(w.Timer1->isActive());
  EXPECT_EQ(ReadConfig(), kStartConfig);

  AnswerNextMessageBox(QMessageBox::Yes, &box);
  w.mExit->trigger();
  EXPECT_EQ(exits.count(), 1);
  EXPECT_EQ(ReadConfig(), kStartConfig);
}

// Counts the raises of a window.
class TRaiseCounter : public QObject {
 public:
  int Raises = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    Raises += event->type() == QEvent::ZOrderChange;
    return false;
  }
};

TEST_F(Interaction, LosingActivationPutsOnlyAShownWidgetOnTop) {
  TF_AClock& w = *Form;
  TRaiseCounter counter;
  w.installEventFilter(&counter);
  w.mHideShow->trigger();  // hidden
  counter.Raises = 0;
  emit qApp->applicationStateChanged(Qt::ApplicationInactive);
  EXPECT_EQ(counter.Raises, 0);
  EXPECT_FALSE(w.isVisible());
  w.mHideShow->trigger();  // restored
  counter.Raises = 0;
  emit qApp->applicationStateChanged(Qt::ApplicationInactive);
  EXPECT_EQ(counter.Raises, 1);
  EXPECT_EQ(w.pos(), QPoint(300, 200));
  w.removeEventFilter(&counter);
}

TEST_F(Interaction, ConfigureShowsTheDialogOnceAndRaisesItWhenAlreadyShowing) {
  TF_AClock& w = *Form;
  TF_Config& c = Config();
  w.mConfigure->trigger();
  EXPECT_TRUE(c.isVisible());
  TRaiseCounter counter;
  c.installEventFilter(&counter);
  QSignalSpy finished(&c, &QDialog::finished);
  w.mConfigure->trigger();
  EXPECT_TRUE(c.isVisible());
  EXPECT_EQ(counter.Raises, 1);
  EXPECT_EQ(finished.count(), 0);
  c.removeEventFilter(&counter);
  c.Button1->click();
  EXPECT_FALSE(c.isVisible());
  EXPECT_EQ(finished.count(), 1);
}

TEST_F(Interaction, WhileTheDialogShowsTheWidgetTakesNoMouseInputButTheTrayMenuWorks) {
  TF_AClock& w = *Form;
  w.mConfigure->trigger();
  ASSERT_TRUE(Config().isVisible());
  Ring();
  // A press on the face does nothing: the alert rings on and no grab point is taken.
  Press(w.UpImage, {30, 20});
  MoveTo(w.UpImage, QPoint(100, 100));
  Release(w.UpImage);
  EXPECT_TRUE(w.Alerting);
  EXPECT_EQ(w.pos(), QPoint(300, 200));
  EXPECT_EQ(QPoint(w.DragX, w.DragY), QPoint(0, 0));
  EXPECT_EQ(ReadConfig(), kStartConfig);
  // Nor does the tab.
  Press(w.MenuArea, {10, 10});
  Release(w.MenuArea);
  EXPECT_TRUE(w.Alerting);
  EXPECT_FALSE(w.MainPopup->isVisible());
  // The tray icon stops the alert, then opens a working menu.
  emit w.TrayIcon->activated(QSystemTrayIcon::Trigger);
  EXPECT_FALSE(w.Alerting);
  emit w.TrayIcon->activated(QSystemTrayIcon::Trigger);
  EXPECT_TRUE(w.MainPopup->isVisible());
  EXPECT_TRUE(w.MainPopup->isEnabled());
  EXPECT_TRUE(w.mExit->isEnabled());
  w.MainPopup->hide();
  // Exit can be confirmed from there.
  QSignalSpy exits(&w, &TF_AClock::ExitRequested);
  AnswerNextMessageBox(QMessageBox::Yes);
  w.mExit->trigger();
  EXPECT_EQ(exits.count(), 1);
  // After closing, the face takes the mouse again.
  Config().close();
  Press(w.UpImage, {30, 20});
  EXPECT_EQ(QPoint(w.DragX, w.DragY), QPoint(30, 20));
  Release(w.UpImage);
}

TEST_F(Interaction, ExitWhileTheDialogShowsSavesNothing) {
  TF_AClock& w = *Form;
  w.mConfigure->trigger();
  Config().CheckBox1->setChecked(false);
  QSignalSpy exits(&w, &TF_AClock::ExitRequested);
  AnswerNextMessageBox(QMessageBox::Yes);
  w.mExit->trigger();
  ASSERT_EQ(exits.count(), 1);
  // The program then ends, which takes the dialog with it unsaved.
  Form.reset();
  EXPECT_EQ(ReadConfig(), kStartConfig);
}

}  // namespace
