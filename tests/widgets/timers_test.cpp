// The two countdown timers: press-and-hold arrows, start, the count down, run-out and
// stop/reset.
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "clock_fixture.h"
#include "sound_output.h"

namespace {

struct TArrowCase {
  QPushButton* TF_Config::*Button;
  int Code;
  QLabel* TF_Config::*Display;
  const char* From;
  const char* To;
};

// Every button with its code; the rows of Timer 1 start where the field wraps.
const TArrowCase kArrowCases[] = {
    {&TF_Config::Button6, 1, &TF_Config::Time1, "999:59:59", "000:59:59"},
    {&TF_Config::Button7, -1, &TF_Config::Time1, "000:00:00", "999:00:00"},
    {&TF_Config::Button8, 2, &TF_Config::Time1, "000:59:59", "000:00:59"},
    {&TF_Config::Button9, -2, &TF_Config::Time1, "001:00:00", "001:59:00"},
    {&TF_Config::Button10, 3, &TF_Config::Time1, "000:59:59", "000:59:00"},
    {&TF_Config::Button11, -3, &TF_Config::Time1, "001:00:00", "001:00:59"},
    {&TF_Config::Button14, 4, &TF_Config::Time2, "123:45:06", "124:45:06"},
    {&TF_Config::Button15, -4, &TF_Config::Time2, "123:45:06", "122:45:06"},
    {&TF_Config::Button16, 5, &TF_Config::Time2, "123:45:06", "123:46:06"},
    {&TF_Config::Button17, -5, &TF_Config::Time2, "123:00:06", "123:59:06"},
    {&TF_Config::Button18, 6, &TF_Config::Time2, "123:45:59", "123:45:00"},
    {&TF_Config::Button19, -6, &TF_Config::Time2, "123:45:06", "123:45:05"},
};

class Countdown : public ClockTest {
 protected:
  void SetUp() override {
    MakeSoundFiles();
    WriteConfig("[Alarm]\nUseSoundCard=1\nSCmode=2\nUsePCSpeaker=0\n[Signal]\nInterval=0\n");
    Create();
    Config().ShowModalOrRaise();
  }
  std::string Ring() const { return ExeDir() + "ring_2.wav"; }
  int RingPlays() const {
    int n = 0;
    for (const auto& play : Sound.Plays()) n += play.Name == Ring() && play.Flags == 9;
    return n;
  }
  // Six arrows and the start button of one timer.
  std::vector<QPushButton*> Controls(int timer) {
    TF_Config& c = Config();
    if (timer == 1)
      return {c.Button6, c.Button7, c.Button8, c.Button9, c.Button10, c.Button11, c.Button12};
    return {c.Button14, c.Button15, c.Button16, c.Button17, c.Button18, c.Button19, c.Button20};
  }
  bool Running(int timer) {
    for (QPushButton* b : Controls(timer))
      if (b->isEnabled()) return false;
    return true;
  }
  bool Stopped(int timer) {
    for (QPushButton* b : Controls(timer))
      if (!b->isEnabled()) return false;
    return true;
  }
  // Presses and releases through the window, as the platform delivers them, so that the
  // button under the press keeps the mouse.
  QPoint InWindow(QWidget* w) { return w->mapTo(&Config(), w->rect().center()); }
};

TEST_F(Countdown, EachArrowStepsItsFieldAndWrapsWithoutCarry) {
  for (const TArrowCase& c : kArrowCases) {
    TF_Config& d = Config();
    QLabel* display = d.*c.Display;
    QLabel* other = display == d.Time1 ? d.Time2 : d.Time1;
    display->setText(QString::fromLatin1(c.From));
    other->setText(QStringLiteral("555:55:55"));
    QPushButton* button = d.*c.Button;
    SCOPED_TRACE(button->objectName().toStdString());
    QTest::mousePress(button, Qt::LeftButton);
    EXPECT_EQ(d.ChTimerTag, c.Code);
    EXPECT_TRUE(d.ChTimer->isActive());
    EXPECT_EQ(d.ChTimer->interval(), 1);
    EXPECT_EQ(display->text(), c.From);  // the step comes with the tick
    d.ChTimerTimer();
    EXPECT_EQ(display->text(), c.To);
    QTest::mouseRelease(button, Qt::LeftButton);
    EXPECT_FALSE(d.ChTimer->isActive());
    EXPECT_EQ(display->text(), c.To);
    EXPECT_EQ(other->text(), "555:55:55");
  }
}

TEST_F(Countdown, HoldingRepeatsAfter250ThenEvery50) {
  TF_Config& d = Config();
  QTest::mousePress(d.Button10, Qt::LeftButton);
  const struct {
    int Interval;
    const char* Display;
  } afterTick[] = {{250, "000:00:01"}, {50, "000:00:02"}, {50, "000:00:03"}, {50, "000:00:04"}};
  for (const auto& expected : afterTick) {
    d.ChTimerTimer();
    EXPECT_EQ(d.ChTimer->interval(), expected.Interval);
    EXPECT_EQ(d.Time1->text(), expected.Display);
    EXPECT_TRUE(d.ChTimer->isActive());
  }
  QTest::mouseRelease(d.Button10, Qt::LeftButton);
  EXPECT_FALSE(d.ChTimer->isActive());
  EXPECT_EQ(d.Time1->text(), "000:00:04");
  // The next press starts the schedule again.
  QTest::mousePress(d.Button11, Qt::LeftButton);
  EXPECT_EQ(d.ChTimer->interval(), 1);
  d.ChTimerTimer();
  EXPECT_EQ(d.ChTimer->interval(), 250);
  EXPECT_EQ(d.Time1->text(), "000:00:03");
  QTest::mouseRelease(d.Button11, Qt::LeftButton);
}

TEST_F(Countdown, AClickQuickerThanTheFirstTickStepsOnce) {
  TF_Config& d = Config();
  QTest::mouseClick(d.Button16, Qt::LeftButton);
  EXPECT_EQ(d.Time2->text(), "000:01:00");
  EXPECT_FALSE(d.ChTimer->isActive());
  QTest::qWait(100);
  EXPECT_EQ(d.Time2->text(), "000:01:00");
}

TEST_F(Countdown, HoldingStepsInRealTimeAndReleaseStops) {
  TF_Config& d = Config();
  QElapsedTimer held;
  held.start();
  QTest::mousePress(d.Button10, Qt::LeftButton);
  QTest::qWait(700);
  QTest::mouseRelease(d.Button10, Qt::LeftButton);
  const qint64 ms = held.elapsed();
  const int steps = d.Time1->text().mid(7).toInt();
  // At once, at 250 ms, then every 50 ms: 10 steps by 700 ms. A loaded machine only
  // delays ticks, so fewer may come, never more than the schedule allows.
  EXPECT_GE(steps, 4);
  EXPECT_LE(steps, 2 + (ms - 250) / 50 + 1);
  QTest::qWait(300);
  EXPECT_EQ(d.Time1->text().mid(7).toInt(), steps);
}

TEST_F(Countdown, AnyMouseButtonStartsTheRepeatAndItsReleaseAnywhereEndsIt) {
  TF_Config& d = Config();
  QWindow* window = d.windowHandle();
  ASSERT_NE(window, nullptr);
  // The steps come from the test alone: the running timer, due 1 ms after the press, would
  // otherwise add one whenever the machine is slow between two lines.
  const QSignalBlocker onlyTheTestSteps(d.ChTimer);
  for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
    SCOPED_TRACE(static_cast<int>(button));
    d.Time1->setText(QStringLiteral("000:00:00"));
    d.Button13->setFocus();
    QTest::mousePress(window, button, {}, InWindow(d.Button8));
    // The arrow keeps the press: it does not reach the dialog, which would move the focus.
    EXPECT_EQ(d.focusWidget(), d.Button13);
    EXPECT_TRUE(d.ChTimer->isActive());
    EXPECT_EQ(d.ChTimerTag, 2);
    d.ChTimerTimer();
    d.ChTimerTimer();
    EXPECT_EQ(d.Time1->text(), "000:02:00");
    // Released over the other timer's display, away from every arrow.
    QTest::mouseRelease(window, button, {}, InWindow(d.Time2));
    EXPECT_FALSE(d.ChTimer->isActive());
    EXPECT_EQ(d.Time1->text(), "000:02:00");
  }
}

TEST_F(Countdown, KeyboardActivationOfAnArrowDoesNothing) {
  TF_Config& d = Config();
  d.Button6->setFocus();
  for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
    QTest::keyClick(d.Button6, key);
    EXPECT_FALSE(d.ChTimer->isActive());
    EXPECT_EQ(d.Time1->text(), "000:00:00");
  }
}

TEST_F(Countdown, HidingTheHeldArrowEndsTheRepeat) {
  TF_Config& d = Config();
  QTest::mousePress(d.Button18, Qt::LeftButton);
  d.ChTimerTimer();
  d.PageControl1->setCurrentIndex(0);
  EXPECT_FALSE(d.ChTimer->isActive());
  d.PageControl1->setCurrentIndex(2);
  QTest::mousePress(d.Button18, Qt::RightButton);
  d.close();
  EXPECT_FALSE(d.ChTimer->isActive());
  EXPECT_EQ(d.Time2->text(), "000:00:01");
}

TEST_F(Countdown, StartDisablesTheArrowsAndTheStartButtonOnly) {
  TF_Config& d = Config();
  d.Time1->setText(QStringLiteral("000:00:07"));
  QTest::mouseClick(d.Button12, Qt::LeftButton);
  EXPECT_TRUE(Running(1));
  EXPECT_TRUE(d.Button13->isEnabled());
  EXPECT_TRUE(Stopped(2));
  EXPECT_EQ(d.Time1->text(), "000:00:07");  // nothing at the click itself
  // A disabled arrow takes no press.
  QTest::mousePress(d.Button10, Qt::LeftButton);
  EXPECT_FALSE(d.ChTimer->isActive());
  QTest::mouseRelease(d.Button10, Qt::LeftButton);
  EXPECT_EQ(d.Time1->text(), "000:00:07");

  QTest::mouseClick(d.Button20, Qt::LeftButton);
  EXPECT_TRUE(Running(2));
  EXPECT_TRUE(d.Button21->isEnabled());
  EXPECT_TRUE(d.ActiveTimer->isActive());
  EXPECT_EQ(d.ActiveTimer->interval(), 1000);
}

TEST_F(Countdown, RunsOutOnTheTickAfterZeroAndRings) {
  struct TCase {
    const char* Start;
    int Ticks;  // until the display first shows zero
  };
  const TCase cases[] = {
      {"000:00:00", 0}, {"000:00:03", 3}, {"000:01:00", 60}, {"001:00:00", 3600}};
  TF_Config& d = Config();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Start);
    d.Time2->setText(QString::fromLatin1(c.Start));
    d.Button20Click();
    for (int k = 0; k < c.Ticks; ++k) d.ActiveTimerTimer();
    EXPECT_EQ(d.Time2->text(), "000:00:00");
    EXPECT_TRUE(Running(2));
    EXPECT_FALSE(Form->Alerting);
    EXPECT_EQ(RingPlays(), 0);
    d.ActiveTimerTimer();
    EXPECT_TRUE(Form->Alerting);
    EXPECT_TRUE(Form->Timer1->isActive());
    EXPECT_EQ(Sound.Current(), Ring());
    EXPECT_EQ(RingPlays(), 1);
    EXPECT_EQ(d.Time2->text(), "000:00:00");
    EXPECT_TRUE(Stopped(2));
    // Stopped: further ticks leave it alone.
    d.ActiveTimerTimer();
    EXPECT_EQ(RingPlays(), 1);
    EXPECT_EQ(d.Time2->text(), "000:00:00");
    Form->StopAlert();
    Sound.Clear();
  }
}

TEST_F(Countdown, CountsDownAcrossMinutesAndHours) {
  TF_Config& d = Config();
  d.Time1->setText(QStringLiteral("002:00:01"));
  d.Button12Click();
  const char* expected[] = {"002:00:00", "001:59:59", "001:59:58"};
  for (const char* text : expected) {
    d.ActiveTimerTimer();
    EXPECT_EQ(d.Time1->text(), text);
  }
  EXPECT_EQ(d.Time2->text(), "000:00:00");  // stopped: untouched
}

TEST_F(Countdown, TwoTimersRunningOutTogetherStartTwoAlerts) {
  TF_Config& d = Config();
  d.Time1->setText(QStringLiteral("000:00:01"));
  d.Time2->setText(QStringLiteral("000:00:01"));
  d.Button12Click();
  d.Button20Click();
  d.ActiveTimerTimer();
  EXPECT_EQ(RingPlays(), 0);
  d.ActiveTimerTimer();
  EXPECT_EQ(RingPlays(), 2);
  EXPECT_TRUE(Form->Alerting);
  EXPECT_TRUE(Stopped(1));
  EXPECT_TRUE(Stopped(2));
  // One stop ends both.
  d.Button13Click();
  EXPECT_FALSE(Form->Alerting);
  EXPECT_EQ(Sound.Current(), "");
}

TEST_F(Countdown, StopPausesStartResumesSecondStopResets) {
  TF_Config& d = Config();
  d.Time1->setText(QStringLiteral("000:00:10"));
  QTest::mouseClick(d.Button12, Qt::LeftButton);
  for (int k = 0; k < 3; ++k) d.ActiveTimerTimer();
  EXPECT_EQ(d.Time1->text(), "000:00:07");
  QTest::mouseClick(d.Button13, Qt::LeftButton);
  EXPECT_TRUE(Stopped(1));
  EXPECT_EQ(d.Time1->text(), "000:00:07");
  d.ActiveTimerTimer();
  EXPECT_EQ(d.Time1->text(), "000:00:07");
  QTest::mouseClick(d.Button12, Qt::LeftButton);
  d.ActiveTimerTimer();
  EXPECT_EQ(d.Time1->text(), "000:00:06");
  QTest::mouseClick(d.Button13, Qt::LeftButton);
  EXPECT_EQ(d.Time1->text(), "000:00:06");
  QTest::mouseClick(d.Button13, Qt::LeftButton);
  EXPECT_EQ(d.Time1->text(), "000:00:00");
  EXPECT_TRUE(Stopped(1));
  EXPECT_FALSE(Form->Alerting);
}

TEST_F(Countdown, StopResetSilencesAnAlarmsAlert) {
  Form.reset();
  WriteConfig(
      "[Alarm]\nUseSoundCard=1\nSCmode=2\nUsePCSpeaker=0\n[Signal]\nInterval=0\n"
      "[Alarms]\nCount=1\n0Caption=Wake\n0Time=07:30\n0DOF=1111111\n0Enabled=1\n");
  Create();
  TF_Config& d = Config();
  TickAt(7, 29, 59);
  TickAt(7, 30, 0);
  ASSERT_TRUE(Form->Alerting);
  ASSERT_EQ(Sound.Current(), Ring());
  d.Time2->setText(QStringLiteral("000:00:30"));
  d.Button21Click();
  EXPECT_FALSE(Form->Alerting);
  EXPECT_FALSE(Form->Timer1->isActive());
  EXPECT_EQ(Sound.Current(), "");
  EXPECT_EQ(d.Time2->text(), "000:00:00");  // stopped, so also reset
}

TEST_F(Countdown, StopOfARunningTimerSilencesTheOtherTimersAlertAndPauses) {
  TF_Config& d = Config();
  d.Time1->setText(QStringLiteral("000:00:20"));
  d.Time2->setText(QStringLiteral("000:00:00"));
  d.Button12Click();
  d.Button20Click();
  d.ActiveTimerTimer();
  ASSERT_TRUE(Form->Alerting);
  d.Button13Click();
  EXPECT_FALSE(Form->Alerting);
  EXPECT_EQ(Sound.Current(), "");
  EXPECT_TRUE(Stopped(1));
  EXPECT_EQ(d.Time1->text(), "000:00:19");
}

TEST_F(Countdown, AfterRingingStopResetOnlySilences) {
  TF_Config& d = Config();
  d.Time1->setText(QStringLiteral("000:00:01"));
  d.Button12Click();
  d.ActiveTimerTimer();
  d.ActiveTimerTimer();
  ASSERT_TRUE(Form->Alerting);
  QTest::mouseClick(d.Button13, Qt::LeftButton);
  EXPECT_FALSE(Form->Alerting);
  EXPECT_EQ(Sound.Current(), "");
  EXPECT_EQ(d.Time1->text(), "000:00:00");
  EXPECT_TRUE(Stopped(1));
  // The timer can be set and started again.
  QTest::mouseClick(d.Button10, Qt::LeftButton);
  EXPECT_EQ(d.Time1->text(), "000:00:01");
}

TEST_F(Countdown, RingsWhileTheDialogIsClosed) {
  TF_Config& d = Config();
  for (int k = 0; k < 2; ++k) QTest::mouseClick(d.Button10, Qt::LeftButton);
  QTest::mouseClick(d.Button12, Qt::LeftButton);
  d.close();
  ASSERT_FALSE(d.isVisible());
  QElapsedTimer elapsed;
  elapsed.start();
  // Two seconds shown: the third tick rings, 2 to 3 s after the start.
  ASSERT_TRUE(QTest::qWaitFor([this] { return Form->Alerting; }, 6000));
  EXPECT_GE(elapsed.elapsed(), 1900);
  EXPECT_EQ(d.Time1->text(), "000:00:00");
  EXPECT_EQ(Sound.Current(), Ring());
  EXPECT_TRUE(Stopped(1));
  EXPECT_FALSE(d.isVisible());
}

}  // namespace
