// Working with the widget: a press silences, dragging writes the Position keys only, the menu
// from the tab and the tray icon, the menu's commands, the close request and staying on top.
#include <QAction>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>

#include "view_fixture.h"

namespace {

const std::string kStartConfig =
    "[OSD]\r\nEnable=1\r\nShowDigitalTime=1\r\n"
    "[Position]\r\nLeft=300\r\nTop=200\r\nVisible=1\r\n"
    "[Alarms]\r\nCount=1\r\n0Caption=Wake\r\n0Time=07:30\r\n0DOF=0111110\r\n0Enabled=1\r\n";

std::string WithPosition(int left, int top) {
  std::string s = kStartConfig;
  s.replace(s.find("Left=300\r\nTop=200"), 17,
            "Left=" + std::to_string(left) + "\r\nTop=" + std::to_string(top));
  return s;
}

class Interaction : public ViewTest {
 protected:
  void SetUp() override {
    WriteConfig(kStartConfig);
    MakeSoundFiles();
    Start();
  }
  void TearDown() override {
    if (!Widget) return;
    // QTest keeps the held buttons between calls; leave none held for the next test.
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
      QTest::mouseRelease(Part("UpImage"), b, {}, {1, 1});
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
    Engine->Alert().StartAlert({Occurrence("Wake")});
    ASSERT_TRUE(Engine->Alert().Alerting());
    ASSERT_FALSE(Sound.Current().empty());
  }
  QSystemTrayIcon* Tray() const { return Widget->TrayIcon; }
  QMenu* Menu() const { return Widget->Menu(); }
};

TEST_F(Interaction, AFaceControlDragsTheWidgetByThePointPressed) {
  TF_AClock& w = *Widget;
  // Every label shown: the second indicator, and the ALARM mark of a ringing alert.
  Store->Set(&TSettings::OsdSeconds, true);
  Engine->Face().ApplyDisplay(Store->Settings());
  Tick();
  Ring();
  Engine->Alert().Timer1Timer();
  const char* controls[] = {"Label1", "UpImage", "TimeLabel", "Image1", "DateLabel", "DayLabel"};
  for (const char* name : controls) ASSERT_TRUE(Part(name)->isVisible()) << name;
  const QPoint pos(3, 4);
  for (const char* name : controls) {
    SCOPED_TRACE(name);
    QWidget* control = Part(name);
    const QPoint grab = control->pos() + pos;
    Press(control, pos);
    MoveTo(control, QPoint(500, 400));
    EXPECT_EQ(w.pos(), QPoint(500, 400) - grab);
    Release(control);
    EXPECT_EQ(ReadConfig(), WithPosition(w.x(), w.y()));
    w.move(300, 200);
  }
}

TEST_F(Interaction, TheWidgetFollowsEveryLeftButtonMoveWithoutAThreshold) {
  TF_AClock& w = *Widget;
  QWidget* label = Part("TimeLabel");
  Press(label, {5, 6});  // the label lies at 24,46 on the face
  const QPoint grab = w.mapToGlobal(QPoint(29, 52));
  MoveTo(label, grab + QPoint(1, 0));
  EXPECT_EQ(w.pos(), QPoint(301, 200));
  MoveTo(label, grab + QPoint(1, 1));
  EXPECT_EQ(w.pos(), QPoint(301, 201));
  // Far off the screen: no clamping.
  MoveTo(label, QPoint(-500, -400));
  EXPECT_EQ(w.pos(), QPoint(-500 - 29, -400 - 52));
  Release(label);
}

TEST_F(Interaction, OnlyAMoveWithTheLeftButtonHeldMovesTheWidget) {
  TF_AClock& w = *Widget;
  QWidget* face = Part("UpImage");
  for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
    SCOPED_TRACE(int(button));
    Press(face, {40, 30}, button);
    MoveTo(face, QPoint(20, 20));
    EXPECT_EQ(w.pos(), QPoint(300, 200));
    Release(face, button);
  }
  Press(face, {40, 30});
  MoveTo(face, QPoint(100, 100));
  EXPECT_EQ(w.pos(), QPoint(60, 70));
  Release(face);
}

TEST_F(Interaction, ThePositionIsWrittenOnlyAtTheReleaseAndOnlyThePositionKeys) {
  TF_AClock& w = *Widget;
  QWidget* face = Part("UpImage");
  // A change held by the store but not saved yet stays unsaved.
  Store->Set(&TSettings::OsdSeconds, true);
  Press(face, {10, 10});
  for (int step = 1; step <= 5; ++step) MoveTo(face, QPoint(310 + 7 * step, 210 + step));
  EXPECT_EQ(w.pos(), QPoint(335, 205));
  EXPECT_EQ(ReadConfig(), kStartConfig);  // nothing written while dragging
  Release(face);
  EXPECT_EQ(ReadConfig(), WithPosition(335, 205));
  EXPECT_EQ(Store->Settings().PositionLeft, 335);
  EXPECT_EQ(Store->Settings().PositionTop, 205);
}

TEST_F(Interaction, EveryReleaseOnTheFaceWritesThePositionAsItIs) {
  TF_AClock& w = *Widget;
  struct TCase {
    const char* Name;
    const char* Control;
    Qt::MouseButton Button;
    QPoint To;  // where the widget is before the click
  };
  const TCase cases[] = {
      {"left click on the face", "UpImage", Qt::LeftButton, {320, 210}},
      {"right click on the face", "UpImage", Qt::RightButton, {330, 220}},
      {"middle click on the face", "UpImage", Qt::MiddleButton, {340, 230}},
      {"click on the date label", "DateLabel", Qt::LeftButton, {350, 240}},
      {"off the screen", "UpImage", Qt::LeftButton, {-2000, 5000}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    w.move(c.To);
    Press(Part(c.Control), {2, 2}, c.Button);
    Release(Part(c.Control), c.Button);
    EXPECT_EQ(ReadConfig(), WithPosition(c.To.x(), c.To.y()));
  }
}

TEST_F(Interaction, RefusedWritesShowTheFileAndTheReasonAndTheCommandIsDone) {
  TF_AClock& w = *Widget;
  // A folder where config.cfg should be: every write of it is refused.
  ASSERT_TRUE(QFile::remove(QString::fromStdString(ConfigPath())));
  ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("config.cfg")));
  TBoxAnswerer boxes(QMessageBox::Ok);
  Press(Part("UpImage"), {10, 10});
  Release(Part("UpImage"));
  MenuItem(QStringLiteral("Enable OSD"))->trigger();
  MenuItem(QStringLiteral("Hide clock"))->trigger();
  ASSERT_EQ(boxes.Boxes.size(), 3u);
  const QString head = QString::fromStdString("Unable to write to " + ConfigPath() + "\n\n");
  for (const TAnsweredBox& box : boxes.Boxes) {
    EXPECT_EQ(box.Caption, "Dawnrook");
    EXPECT_TRUE(box.Text.startsWith(head)) << box.Text.toStdString();
    EXPECT_GT(box.Text.size(), head.size());  // the reason, below the path
    EXPECT_EQ(box.Icon, QMessageBox::Critical);
  }
  // The commands themselves were done.
  EXPECT_FALSE(MenuItem(QStringLiteral("Enable OSD"))->isChecked());
  EXPECT_FALSE(Store->Settings().OsdEnable);
  EXPECT_FALSE(w.isVisible());
  EXPECT_NE(MenuItem(QStringLiteral("Restore clock")), nullptr);
  // Writable again for the releases of the tear-down.
  ASSERT_TRUE(QDir(Dir.filePath(QStringLiteral("config.cfg"))).removeRecursively());
}

TEST_F(Interaction, APressOnTheFaceWhileRingingSilencesAndStillDrags) {
  TF_AClock& w = *Widget;
  Ring();
  QWidget* face = Part("UpImage");
  Press(face, {30, 20});
  EXPECT_FALSE(Engine->Alert().Alerting());
  EXPECT_EQ(Sound.Current(), "");
  EXPECT_EQ(w.TrayIconIndex(), 4);
  MoveTo(face, QPoint(100, 100));
  EXPECT_EQ(w.pos(), QPoint(70, 80));
  Release(face);
  EXPECT_FALSE(Menu()->isVisible());
}

TEST_F(Interaction, TheMenuTabSilencesOrOpensTheMenuAtTheCursor) {
  TF_AClock& w = *Widget;
  QWidget* tab = Part("MenuArea");
  // The tab takes no press: neither a silence nor a drag.
  Ring();
  Press(tab, {10, 10});
  EXPECT_TRUE(Engine->Alert().Alerting());
  MoveTo(tab, QPoint(100, 100));
  EXPECT_EQ(w.pos(), QPoint(300, 200));
  // While ringing the release only silences.
  Release(tab);
  EXPECT_FALSE(Engine->Alert().Alerting());
  EXPECT_FALSE(Menu()->isVisible());
  EXPECT_EQ(ReadConfig(), kStartConfig);
  // The next release opens the menu with its top-left corner at the cursor, whatever button.
  Press(tab, {12, 8}, Qt::RightButton);
  Release(tab, Qt::RightButton);
  EXPECT_TRUE(Menu()->isVisible());
  EXPECT_EQ(Menu()->pos(), tab->mapToGlobal(QPoint(12, 8)));
  EXPECT_EQ(ReadConfig(), kStartConfig);
}

TEST_F(Interaction, TheTrayIconOpensTheMenuOnAnyButtonUnlessItSilences) {
  TF_AClock& w = *Widget;
  ASSERT_NE(Tray(), nullptr);
  const QSystemTrayIcon::ActivationReason reasons[] = {
      QSystemTrayIcon::Trigger, QSystemTrayIcon::Context, QSystemTrayIcon::MiddleClick};
  for (auto reason : reasons) {
    SCOPED_TRACE(int(reason));
    QCursor::setPos(700, 5);
    Ring();
    Engine->Alert().Timer1Timer();
    ASSERT_NE(w.TrayIconIndex(), 4);
    emit Tray()->activated(reason);
    EXPECT_FALSE(Engine->Alert().Alerting());
    EXPECT_EQ(w.TrayIconIndex(), 4);
    EXPECT_FALSE(Menu()->isVisible());
    emit Tray()->activated(reason);
    EXPECT_TRUE(Menu()->isVisible());
    EXPECT_EQ(Menu()->pos().y(), 5);
    Menu()->hide();
  }
  // A double click is no button's release of its own.
  emit Tray()->activated(QSystemTrayIcon::DoubleClick);
  EXPECT_FALSE(Menu()->isVisible());
}

TEST_F(Interaction, TheTrayMenuAlsoOpensWhileTheWidgetIsHidden) {
  MenuItem(QStringLiteral("Hide clock"))->trigger();
  ASSERT_FALSE(Widget->isVisible());
  emit Tray()->activated(QSystemTrayIcon::Trigger);
  EXPECT_TRUE(Menu()->isVisible());
  EXPECT_NE(MenuItem(QStringLiteral("Restore clock")), nullptr);
}

TEST_F(Interaction, EnableOsdFlipsTheMarkTheLabelsTheDialogAndSavesTheWholeFile) {
  TF_Config& c = Dialog();
  c.CheckBox3->setChecked(true);  // second indicator: held by the store, not saved yet
  QAction* item = MenuItem(QStringLiteral("Enable OSD"));
  for (const bool mark : {false, true, false}) {
    SCOPED_TRACE(mark);
    item->trigger();
    EXPECT_EQ(item->isChecked(), mark);
    EXPECT_EQ(Store->Settings().OsdEnable, mark);
    EXPECT_EQ(c.CheckBox1->isChecked(), mark);
    for (QCheckBox* box : {c.CheckBox2, c.CheckBox3, c.CheckBox4, c.CheckBox5, c.CheckBox6})
      EXPECT_EQ(box->isEnabled(), mark) << box->objectName().toStdString();
    Tick();
    EXPECT_EQ(Part("TimeLabel")->isVisible(), mark);
    EXPECT_EQ(Part("Image1")->isVisible(), mark);
    // Every setting is saved, the one held from the dialog too; the Position keys stay.
    const std::string file = ReadConfig();
    EXPECT_NE(file.find(mark ? "[OSD]\r\nEnable=1" : "[OSD]\r\nEnable=0"), std::string::npos)
        << file;
    EXPECT_NE(file.find("Seconds=1"), std::string::npos) << file;
    EXPECT_NE(file.find("[Options]\r\nLateLimit=30"), std::string::npos) << file;
    EXPECT_NE(file.find("[Position]\r\nLeft=300\r\nTop=200\r\nVisible=1\r\n"), std::string::npos);
  }
}

TEST_F(Interaction, HideAndRestoreSwapTheCaptionAndWriteVisibleOnly) {
  TF_AClock& w = *Widget;
  std::string hidden = kStartConfig;
  hidden.replace(hidden.find("Visible=1"), 9, "Visible=0");
  MenuItem(QStringLiteral("Hide clock"))->trigger();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(MenuItem(QStringLiteral("Hide clock")), nullptr);
  EXPECT_EQ(ReadConfig(), hidden);
  EXPECT_FALSE(Store->Settings().PositionVisible);
  MenuItem(QStringLiteral("Restore clock"))->trigger();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(ReadConfig(), kStartConfig);
  // The desktop's Show does what Restore does, and only brings a shown widget to the front.
  MenuItem(QStringLiteral("Hide clock"))->trigger();
  EXPECT_TRUE(Engine->RunCommand(TCommand::Show));
  EXPECT_TRUE(w.isVisible());
  EXPECT_NE(MenuItem(QStringLiteral("Hide clock")), nullptr);
  EXPECT_EQ(ReadConfig(), kStartConfig);
  WriteConfig("marker");
  EXPECT_TRUE(Engine->RunCommand(TCommand::Show));
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(ReadConfig(), "marker");
}

TEST_F(Interaction, ACloseRequestHidesSilencesAndKeepsTheProgramRunning) {
  TF_AClock& w = *Widget;
  Ring();
  EXPECT_TRUE(w.close());
  EXPECT_FALSE(w.isVisible());
  EXPECT_FALSE(Engine->Alert().Alerting());
  EXPECT_EQ(Sound.Current(), "");
  EXPECT_NE(MenuItem(QStringLiteral("Restore clock")), nullptr);
  EXPECT_NE(ReadConfig().find("Visible=0"), std::string::npos);
  EXPECT_EQ(QuitRequests, 0);
  MenuItem(QStringLiteral("Restore clock"))->trigger();
  EXPECT_TRUE(w.isVisible());
  EXPECT_NE(ReadConfig().find("Visible=1"), std::string::npos);
  // Without an alert it still stops what the sound card plays (a looped preview).
  TF_Config& c = Dialog();
  c.Edit3->setText(QString::fromStdString(Folder() + "ring_2.wav"));
  QTest::mouseClick(c.Button27, Qt::LeftButton);
  ASSERT_NE(Sound.Current(), "");
  w.close();
  EXPECT_EQ(Sound.Current(), "");
}

TEST_F(Interaction, ExitAsksAndQuitsOnlyOnYes) {
  Ring();
  const std::string sound = Sound.Current();
  TAnsweredBox box;
  AnswerNextMessageBox(QMessageBox::No, &box);
  MenuItem(QStringLiteral("Exit"))->trigger();
  ASSERT_TRUE(box.Seen);
  EXPECT_EQ(box.Caption, "Close");
  EXPECT_EQ(box.Text, "Do you really want to close Dawnrook?");
  EXPECT_EQ(box.Icon, QMessageBox::Question);
  EXPECT_EQ(box.Buttons, QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(QuitRequests, 0);
  // No leaves a ringing alert ringing and writes nothing.
  EXPECT_TRUE(Engine->Alert().Alerting());
  EXPECT_EQ(Sound.Current(), sound);
  EXPECT_EQ(ReadConfig(), kStartConfig);

  AnswerNextMessageBox(QMessageBox::Yes, &box);
  MenuItem(QStringLiteral("Exit"))->trigger();
  EXPECT_EQ(QuitRequests, 1);
  EXPECT_EQ(ReadConfig(), kStartConfig);
}

TEST_F(Interaction, ExitWithACountdownRunningSaysWhatBecomesOfIt) {
  struct TCase {
    bool Keep;
    std::vector<int> Running;
    const char* Said;
  };
  const TCase cases[] = {
      {false, {2}, "Still running: Timer 2. It stops when Dawnrook closes."},
      {true, {1, 2}, "Still running: Timer 1, Timer 2. It goes on at the next start."},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Said);
    Store->Set(&TSettings::KeepCountdowns, c.Keep);
    for (int timer : c.Running) ASSERT_TRUE(Engine->StartCountdown(timer, 600));
    TAnsweredBox box;
    AnswerNextMessageBox(QMessageBox::No, &box);
    MenuItem(QStringLiteral("Exit"))->trigger();
    ASSERT_TRUE(box.Seen);
    EXPECT_EQ(box.Text, QString("Do you really want to close Dawnrook?\n\n") + c.Said);
    EXPECT_EQ(QuitRequests, 0);
    for (int timer : c.Running) Engine->Countdowns().StopOrResetCountdown(timer);
  }
}

TEST_F(Interaction, ExitWhileTheDialogShowsSavesWhatTheDialogChangedNot) {
  OpenDialog().CheckBox1->setChecked(false);
  ASSERT_FALSE(Store->Settings().OsdEnable);
  AnswerNextMessageBox(QMessageBox::Yes);
  MenuItem(QStringLiteral("Exit"))->trigger();
  ASSERT_EQ(QuitRequests, 1);
  Stop();  // the program ends, and the dialog with it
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
  TF_AClock& w = *Widget;
  TRaiseCounter counter;
  w.installEventFilter(&counter);
  MenuItem(QStringLiteral("Hide clock"))->trigger();
  counter.Raises = 0;
  emit qApp->applicationStateChanged(Qt::ApplicationInactive);
  EXPECT_EQ(counter.Raises, 0);
  EXPECT_FALSE(w.isVisible());
  MenuItem(QStringLiteral("Restore clock"))->trigger();
  counter.Raises = 0;
  emit qApp->applicationStateChanged(Qt::ApplicationInactive);
  EXPECT_EQ(counter.Raises, 1);
  EXPECT_EQ(w.pos(), QPoint(300, 200));
  w.removeEventFilter(&counter);
}

TEST_F(Interaction, ConfigureBuildsTheDialogOnceShowsItAndRaisesItWhenShowing) {
  MenuItem(QStringLiteral("Configure"))->trigger();
  ASSERT_NE(Config, nullptr);
  TF_Config* built = Config.get();
  EXPECT_TRUE(built->isVisible());
  TRaiseCounter counter;
  built->installEventFilter(&counter);
  QSignalSpy finished(built, &QDialog::finished);
  EXPECT_TRUE(Engine->RunCommand(TCommand::Configure));  // the desktop's Configure
  EXPECT_EQ(Config.get(), built);
  EXPECT_TRUE(built->isVisible());
  EXPECT_EQ(counter.Raises, 1);
  EXPECT_EQ(finished.count(), 0);
  built->removeEventFilter(&counter);
  built->Button1->click();
  EXPECT_FALSE(built->isVisible());
  EXPECT_EQ(finished.count(), 1);
  MenuItem(QStringLiteral("Configure"))->trigger();
  EXPECT_EQ(Config.get(), built);
}

TEST_F(Interaction, WhileTheDialogShowsTheWidgetTakesNoMouseInputButTheTrayMenuWorks) {
  TF_AClock& w = *Widget;
  OpenDialog();
  Ring();
  QWidget* face = Part("UpImage");
  // A press on the face does nothing: the alert rings on and nothing moves.
  Press(face, {30, 20});
  MoveTo(face, QPoint(100, 100));
  Release(face);
  EXPECT_TRUE(Engine->Alert().Alerting());
  EXPECT_EQ(w.pos(), QPoint(300, 200));
  EXPECT_EQ(ReadConfig(), kStartConfig);
  // Nor does the tab.
  Press(Part("MenuArea"), {10, 10});
  Release(Part("MenuArea"));
  EXPECT_TRUE(Engine->Alert().Alerting());
  EXPECT_FALSE(Menu()->isVisible());
  // The tray icon silences, then opens a working menu.
  emit Tray()->activated(QSystemTrayIcon::Trigger);
  EXPECT_FALSE(Engine->Alert().Alerting());
  emit Tray()->activated(QSystemTrayIcon::Trigger);
  EXPECT_TRUE(Menu()->isVisible());
  EXPECT_TRUE(MenuItem(QStringLiteral("Exit"))->isEnabled());
  Menu()->hide();
  AnswerNextMessageBox(QMessageBox::Yes);
  MenuItem(QStringLiteral("Exit"))->trigger();
  EXPECT_EQ(QuitRequests, 1);
  // After closing, the face takes the mouse again.
  Config->close();
  Press(face, {30, 20});
  MoveTo(face, QPoint(100, 100));
  EXPECT_EQ(w.pos(), QPoint(70, 80));
  Release(face);
}

}  // namespace
