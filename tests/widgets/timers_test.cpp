// The Timers page as a view of the engine's two countdowns and its stopwatch: press-and-hold
// arrows step the engine's fields on the 1/250/50 ms schedule, the buttons are enabled from
// the engine's state, and the displays follow the engine, also while the dialog is closed.
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "view_fixture.h"

namespace {

// One step of one arrow: the button's object name, the countdown it belongs to, and the display
// before and after. A field wraps within itself and never carries into its neighbour.
struct TArrowCase {
  const char* Button;
  int Timer;
  const char* From;
  const char* To;
};

// Every arrow; the rows of Timer 1 start where the field wraps.
const TArrowCase kArrowCases[] = {
    {"Button6", 1, "999:59:59", "000:59:59"},  {"Button7", 1, "000:00:00", "999:00:00"},
    {"Button8", 1, "000:59:59", "000:00:59"},  {"Button9", 1, "001:00:00", "001:59:00"},
    {"Button10", 1, "000:59:59", "000:59:00"}, {"Button11", 1, "001:00:00", "001:00:59"},
    {"Button14", 2, "123:45:06", "124:45:06"}, {"Button15", 2, "123:45:06", "122:45:06"},
    {"Button16", 2, "123:45:06", "123:46:06"}, {"Button17", 2, "123:00:06", "123:59:06"},
    {"Button18", 2, "123:45:59", "123:45:00"}, {"Button19", 2, "123:45:06", "123:45:05"},
};

class TimersPage : public ViewTest {
 protected:
  void SetUp() override {
    MakeSoundFiles();
    WriteConfig("[Alarm]\nUseSoundCard=1\nSCmode=2\nUsePCSpeaker=0\n[Signal]\nInterval=0\n");
    Start();
    Dialog().ShowModalOrRaise();
    Dialog().PageControl1->setCurrentWidget(Dialog().TabSheet3);
  }
  TF_Config& D() { return Dialog(); }
  QPushButton* Button(const char* name) { return D().findChild<QPushButton*>(name); }
  QLabel* Display(int timer) { return timer == 1 ? D().Time1 : D().Time2; }
  std::string Shown(int timer) { return Display(timer)->text().toStdString(); }
  std::string Held(int timer) { return Engine->Countdowns().Countdown(timer).Display; }

  // Sets a countdown through the engine, field by field ("hhh:mm:ss").
  void SetCountdown(int timer, const std::string& text) {
    const int fields[3] = {std::stoi(text.substr(0, 3)), std::stoi(text.substr(4, 2)),
                           std::stoi(text.substr(7, 2))};
    Engine->Countdowns().StopOrResetCountdown(timer);
    Engine->Countdowns().StopOrResetCountdown(timer);
    const int base = timer == 1 ? 0 : 3;
    const int sizes[3] = {1000, 60, 60};
    for (int f = 0; f < 3; ++f) {
      const bool up = fields[f] <= sizes[f] / 2;
      const int steps = up ? fields[f] : sizes[f] - fields[f];
      for (int k = 0; k < steps; ++k)
        Engine->Countdowns().StepCountdownField((up ? 1 : -1) * (base + f + 1));
    }
    ASSERT_EQ(Held(timer), text);
  }
  // One second of the count-down tick.
  void Second() {
    Time.MonoMs += 1000;
    Engine->Countdowns().ActiveTimerTimer();
  }
  // Six arrows and the start button of one timer.
  std::vector<QPushButton*> Controls(int timer) {
    if (timer == 1)
      return {D().Button6,  D().Button7,  D().Button8, D().Button9,
              D().Button10, D().Button11, D().Button12};
    return {D().Button14, D().Button15, D().Button16, D().Button17,
            D().Button18, D().Button19, D().Button20};
  }
  // Every control of the timer enabled as the engine's state says, stop always.
  void ExpectControls(int timer) {
    const bool running = Engine->Countdowns().Countdown(timer).Running;
    for (QPushButton* b : Controls(timer))
      EXPECT_EQ(b->isEnabled(), !running) << b->objectName().toStdString();
    EXPECT_TRUE((timer == 1 ? D().Button13 : D().Button21)->isEnabled());
    EXPECT_EQ(Shown(timer), Held(timer));
  }
  std::string Ring() const { return Folder() + "ring_2.wav"; }
  int RingPlays() const {
    int n = 0;
    for (const auto& play : Sound.Plays()) n += play.Name == Ring();
    return n;
  }
  QPoint InWindow(QWidget* w) { return w->mapTo(&D(), w->rect().center()); }
};

TEST_F(TimersPage, EachArrowStepsItsFieldOfTheEnginesCountdown) {
  // The steps come from the test alone, one per call of the repeat's handler.
  const QSignalBlocker onlyTheTestSteps(D().ChTimer);
  for (const TArrowCase& c : kArrowCases) {
    SCOPED_TRACE(c.Button);
    // 3 - 1 = 2 and 3 - 2 = 1: the timer that must not change.
    const int other = 3 - c.Timer;
    SetCountdown(c.Timer, c.From);
    SetCountdown(other, "555:55:55");
    QTest::mousePress(Button(c.Button), Qt::LeftButton);
    EXPECT_EQ(Held(c.Timer), c.From);  // the step comes with the repeat's first run
    D().ChTimerTimer();
    EXPECT_EQ(Held(c.Timer), c.To);
    EXPECT_EQ(Shown(c.Timer), c.To);
    QTest::mouseRelease(Button(c.Button), Qt::LeftButton);
    // Once the repeat has run, the release must not add a step of its own.
    EXPECT_EQ(Held(c.Timer), c.To);
    EXPECT_EQ(Held(other), "555:55:55");
    EXPECT_EQ(Shown(other), "555:55:55");
  }
}

TEST_F(TimersPage, HoldingRepeatsAfter250ThenEvery50) {
  TF_Config& d = D();
  const QSignalBlocker onlyTheTestSteps(d.ChTimer);
  QTest::mousePress(d.Button10, Qt::LeftButton);
  EXPECT_TRUE(d.ChTimer->isActive());
  EXPECT_EQ(d.ChTimer->interval(), 1);
  const struct {
    int Interval;
    const char* Display;
  } afterRun[] = {{250, "000:00:01"}, {50, "000:00:02"}, {50, "000:00:03"}, {50, "000:00:04"}};
  // Each row holds the interval left after that run: the first run sets the 250 ms wait, the
  // second and later ones 50 ms.
  for (const auto& expected : afterRun) {
    d.ChTimerTimer();
    EXPECT_EQ(d.ChTimer->interval(), expected.Interval);
    EXPECT_EQ(Held(1), expected.Display);
    EXPECT_TRUE(d.ChTimer->isActive());
  }
  QTest::mouseRelease(d.Button10, Qt::LeftButton);
  EXPECT_FALSE(d.ChTimer->isActive());
  EXPECT_EQ(Held(1), "000:00:04");
  // The next press starts the schedule again.
  QTest::mousePress(d.Button11, Qt::LeftButton);
  EXPECT_EQ(d.ChTimer->interval(), 1);
  d.ChTimerTimer();
  EXPECT_EQ(d.ChTimer->interval(), 250);
  // One step down from the 4 that the first hold left.
  EXPECT_EQ(Held(1), "000:00:03");
  QTest::mouseRelease(d.Button11, Qt::LeftButton);
}

TEST_F(TimersPage, HoldingStepsInRealTimeNoFasterThanTheScheduleAndReleaseStops) {
  QElapsedTimer held;
  // Started before the press and read after the release, so the measured time is never shorter
  // than the hold.
  held.start();
  QTest::mousePress(D().Button10, Qt::LeftButton);
  QTest::qWait(700);
  QTest::mouseRelease(D().Button10, Qt::LeftButton);
  const qint64 ms = held.elapsed();
  // The seconds start at position 7 of "hhh:mm:ss", and from zero they equal the number of steps.
  const int steps = std::stoi(Held(1).substr(7));
  // At once, at 250 ms, then every 50 ms. A loaded machine only delays the runs.
  EXPECT_GE(steps, 1);
  // For 700 ms the limit is 2 + 450 / 50 + 1 = 12: the run at once, the one at 250 ms, nine
  // repeats and one to spare.
  EXPECT_LE(steps, 2 + (ms - 250) / 50 + 1);
  // Longer than the 250 ms wait, so a repeat still alive after the release would show as another
  // step.
  QTest::qWait(300);
  EXPECT_EQ(std::stoi(Held(1).substr(7)), steps);
  EXPECT_EQ(Shown(1), Held(1));
}

TEST_F(TimersPage, AClickQuickerThanTheFirstRunStepsOnce) {
  // Press and release come before the repeat's first run, yet the click must count. The wait
  // further down shows that no late run adds a second step.
  QTest::mouseClick(D().Button16, Qt::LeftButton);
  EXPECT_EQ(Held(2), "000:01:00");
  EXPECT_FALSE(D().ChTimer->isActive());
  QTest::qWait(100);
  EXPECT_EQ(Held(2), "000:01:00");
}

TEST_F(TimersPage, AnyMouseButtonStartsTheRepeatAndItsReleaseAnywhereEndsIt) {
  TF_Config& d = D();
  // Events go to the window so that Qt picks the receiving control as it does for a real mouse,
  // which both the press and the distant release depend on.
  QWindow* window = d.windowHandle();
  ASSERT_NE(window, nullptr);
  const QSignalBlocker onlyTheTestSteps(d.ChTimer);
  for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
    SCOPED_TRACE(static_cast<int>(button));
    SetCountdown(1, "000:00:00");
    // Gives the focus a known place, so that a press passed on to the dialog would be noticed.
    d.Button13->setFocus();
    QTest::mousePress(window, button, {}, InWindow(d.Button8));
    // The arrow keeps the press: it does not reach the dialog, which would move the focus.
    EXPECT_EQ(d.focusWidget(), d.Button13);
    EXPECT_TRUE(d.ChTimer->isActive());
    d.ChTimerTimer();
    d.ChTimerTimer();
    // Two runs of the minutes arrow, starting from zero for each mouse button.
    EXPECT_EQ(Held(1), "000:02:00");
    // Released over the other timer's display, away from every arrow.
    QTest::mouseRelease(window, button, {}, InWindow(d.Time2));
    EXPECT_FALSE(d.ChTimer->isActive());
    EXPECT_EQ(Held(1), "000:02:00");
  }
}

TEST_F(TimersPage, KeyboardActivationOfAnArrowDoesNothing) {
  // The arrows act on mouse presses, so the keys that commonly activate a button must start no
  // repeat and make no step.
  D().Button6->setFocus();
  for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
    QTest::keyClick(D().Button6, key);
    EXPECT_FALSE(D().ChTimer->isActive());
    EXPECT_EQ(Held(1), "000:00:00");
  }
}

TEST_F(TimersPage, HidingTheHeldArrowEndsTheRepeat) {
  TF_Config& d = D();
  QTest::mousePress(d.Button18, Qt::LeftButton);
  // Makes the one step this test expects, without waiting for the timer.
  d.ChTimerTimer();
  d.PageControl1->setCurrentIndex(0);
  EXPECT_FALSE(d.ChTimer->isActive());
  d.PageControl1->setCurrentIndex(2);
  // The second hold ends by closing the dialog before any run. Unlike a quick release, hiding
  // makes no step, so the count stays at 1.
  QTest::mousePress(d.Button18, Qt::RightButton);
  d.close();
  EXPECT_FALSE(d.ChTimer->isActive());
  EXPECT_EQ(Held(2), "000:00:01");
}

TEST_F(TimersPage, StartStopAndResetFollowTheEnginesState) {
  TF_Config& d = D();
  SetCountdown(1, "000:00:10");
  struct TStep {
    const char* Action;
    QPushButton* Click;  // nullptr: a second of the count-down tick
    bool Running;
    const char* Shown;
  };
  const TStep steps[] = {
      {"start", d.Button12, true, "000:00:10"},
      {"tick", nullptr, true, "000:00:09"},
      {"tick", nullptr, true, "000:00:08"},
      {"stop", d.Button13, false, "000:00:08"},
      {"tick when stopped", nullptr, false, "000:00:08"},
      {"start again", d.Button12, true, "000:00:08"},
      {"tick", nullptr, true, "000:00:07"},
      {"stop", d.Button13, false, "000:00:07"},
      {"reset", d.Button13, false, "000:00:00"},
  };
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.Action);
    if (step.Click)
      QTest::mouseClick(step.Click, Qt::LeftButton);
    else
      Second();
    EXPECT_EQ(Engine->Countdowns().Countdown(1).Running, step.Running);
    EXPECT_EQ(Held(1), step.Shown);
    ExpectControls(1);
    ExpectControls(2);
  }
  // A disabled arrow takes no press.
  QTest::mouseClick(d.Button12, Qt::LeftButton);
  QTest::mousePress(d.Button10, Qt::LeftButton);
  EXPECT_FALSE(d.ChTimer->isActive());
  QTest::mouseRelease(d.Button10, Qt::LeftButton);
  EXPECT_EQ(Held(1), "000:00:00");
}

TEST_F(TimersPage, RunningOutRingsAndEnablesTheControlsAgainWhileTheDialogIsClosed) {
  TF_Config& d = D();
  SetCountdown(2, "000:00:02");
  QTest::mouseClick(d.Button20, Qt::LeftButton);
  d.close();
  Second();
  Second();
  EXPECT_EQ(Shown(2), "000:00:00");
  EXPECT_FALSE(Engine->Alert().Alerting());
  Second();
  EXPECT_TRUE(Engine->Alert().Alerting());
  EXPECT_EQ(Sound.Current(), Ring());
  EXPECT_EQ(RingPlays(), 1);
  ExpectControls(2);
  EXPECT_TRUE(d.Button20->isEnabled());
  // Stop/reset silences the alert.
  MenuItem(QStringLiteral("Configure"))->trigger();
  QTest::mouseClick(d.Button21, Qt::LeftButton);
  EXPECT_FALSE(Engine->Alert().Alerting());
  EXPECT_EQ(Sound.Current(), "");
  ExpectControls(2);
}

TEST_F(TimersPage, TheStopwatchButtonsAndDisplaysFollowTheEngine) {
  TF_Config& d = D();
  const auto expect = [&](bool running, const char* time, const char* lap) {
    EXPECT_EQ(Engine->Stopwatch().Shown().Running, running);
    EXPECT_EQ(d.Button23->isEnabled(), !running);
    EXPECT_EQ(d.Button24->isEnabled(), running);
    EXPECT_EQ(d.Time0->text(), time);
    EXPECT_EQ(d.TimeA->text(), lap);
  };
  const auto tenths = [&](int n) {
    Time.MonoMs += 100 * n;
    Engine->Stopwatch().SWTimerTimer();
  };
  expect(false, "0000:00.0", "0000:00.0");
  QTest::mouseClick(d.Button23, Qt::LeftButton);
  expect(true, "0000:00.0", "0000:00.0");
  tenths(37);
  QTest::mouseClick(d.Button24, Qt::LeftButton);
  expect(true, "0000:03.7", "0000:03.7");
  d.close();  // counts on with the dialog closed
  tenths(5);
  expect(true, "0000:04.2", "0000:03.7");
  MenuItem(QStringLiteral("Configure"))->trigger();
  QTest::mouseClick(d.Button22, Qt::LeftButton);
  expect(false, "0000:04.2", "0000:03.7");
  tenths(3);
  expect(false, "0000:04.2", "0000:03.7");
  QTest::mouseClick(d.Button22, Qt::LeftButton);
  expect(false, "0000:00.0", "0000:03.7");
}

TEST_F(TimersPage, StopOrResetSilencesAnyAlert) {
  TF_Config& d = D();
  // An alarm's alert, with timer 2 reset; then timer 2's alert, with timer 1 running: paused,
  // not reset.
  Engine->Alert().StartAlert({Occurrence("Wake")});
  SetCountdown(2, "000:00:30");
  QTest::mouseClick(d.Button21, Qt::LeftButton);
  EXPECT_FALSE(Engine->Alert().Alerting());
  EXPECT_EQ(Sound.Current(), "");
  EXPECT_EQ(Held(2), "000:00:00");

  SetCountdown(1, "000:00:20");
  QTest::mouseClick(d.Button12, Qt::LeftButton);
  QTest::mouseClick(d.Button20, Qt::LeftButton);
  Second();
  ASSERT_TRUE(Engine->Alert().Alerting());
  EXPECT_EQ(Engine->Alert().Summary(), "Timer 2");
  QTest::mouseClick(d.Button13, Qt::LeftButton);
  EXPECT_FALSE(Engine->Alert().Alerting());
  EXPECT_EQ(Sound.Current(), "");
  EXPECT_FALSE(Engine->Countdowns().Countdown(1).Running);
  EXPECT_EQ(Held(1), "000:00:19");
}

}  // namespace
