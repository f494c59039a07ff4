// The stopwatch: start, tenths, lap, stop, resume and reset.
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "clock_fixture.h"

namespace {

// The display is driven by calling the timer's handler directly, so every test but the last has
// exact tick counts and no waiting.
class Stopwatch : public ClockTest {
 protected:
  void SetUp() override {
    Create();
    Config().ShowModalOrRaise();
  }
  // Start enabled, lap enabled, timer running.
  void ExpectState(bool start, bool lap, bool running) {
    EXPECT_EQ(Config().Button23->isEnabled(), start);
    EXPECT_EQ(Config().Button24->isEnabled(), lap);
    EXPECT_EQ(Config().SWTimer->isActive(), running);
  }
  // Runs the handler n times in a row, which stands for n tenths of a second whether or not
  // SWTimer is active.
  void Ticks(int n) {
    for (int k = 0; k < n; ++k) Config().SWTimerTimer();
  }
};

TEST_F(Stopwatch, StartsInResetAndStartEnablesTheLap) {
  TF_Config& d = Config();
  EXPECT_EQ(d.Time0->text(), "0000:00.0");
  EXPECT_EQ(d.TimeA->text(), "0000:00.0");
  ExpectState(true, false, false);
  QTest::mouseClick(d.Button23, Qt::LeftButton);
  ExpectState(false, true, true);
  EXPECT_EQ(d.SWTimer->interval(), 100);
  EXPECT_EQ(d.Time0->text(), "0000:00.0");
}

TEST_F(Stopwatch, EachTickAddsATenth) {
  TF_Config& d = Config();
  d.Button23Click();
  const struct {
    int Ticks;
    const char* Shown;
  } steps[] = {{1, "0000:00.1"},   {8, "0000:00.9"}, {1, "0000:01.0"},
               {589, "0000:59.9"}, {1, "0001:00.0"}, {10, "0001:01.0"}};
  // The counts add up over the rows: 1, 9, 10, 599, 600 and 610 ticks. Tick 10 must carry into the
  // seconds and tick 600 into the minutes.
  for (const auto& s : steps) {
    Ticks(s.Ticks);
    EXPECT_EQ(d.Time0->text(), s.Shown);
  }
}

TEST_F(Stopwatch, WrapsAfterTheLastTenthAndRunsOn) {
  TF_Config& d = Config();
  // Writing the label is enough to set the starting point, because start and tick are expected to
  // go on from the text it shows. Two ticks then reach the wrap.
  d.Time0->setText(QStringLiteral("9999:59.8"));
  d.Button23Click();
  Ticks(1);
  EXPECT_EQ(d.Time0->text(), "9999:59.9");
  Ticks(1);
  EXPECT_EQ(d.Time0->text(), "0000:00.0");
  ExpectState(false, true, true);
  Ticks(1);
  EXPECT_EQ(d.Time0->text(), "0000:00.1");
}

TEST_F(Stopwatch, LapCopiesTheTimeWithoutStopping) {
  TF_Config& d = Config();
  QTest::mouseClick(d.Button23, Qt::LeftButton);
  Ticks(37);
  QTest::mouseClick(d.Button24, Qt::LeftButton);
  EXPECT_EQ(d.TimeA->text(), "0000:03.7");
  ExpectState(false, true, true);
  // 37 + 5 = 42 tenths on the running display, while TimeA must keep 3.7 until the next lap click.
  Ticks(5);
  EXPECT_EQ(d.Time0->text(), "0000:04.2");
  EXPECT_EQ(d.TimeA->text(), "0000:03.7");
  QTest::mouseClick(d.Button24, Qt::LeftButton);
  EXPECT_EQ(d.TimeA->text(), "0000:04.2");
}

TEST_F(Stopwatch, StopFreezesStartResumesSecondStopResetsButNotTheLap) {
  TF_Config& d = Config();
  QTest::mouseClick(d.Button23, Qt::LeftButton);
  Ticks(12);
  QTest::mouseClick(d.Button24, Qt::LeftButton);
  // The lap was taken at 12 ticks and the stop comes at 15, so the two displays differ and a
  // mix-up would show.
  Ticks(3);
  QTest::mouseClick(d.Button22, Qt::LeftButton);
  ExpectState(true, false, false);
  EXPECT_EQ(d.Time0->text(), "0000:01.5");
  QTest::mouseClick(d.Button23, Qt::LeftButton);
  ExpectState(false, true, true);
  Ticks(1);
  EXPECT_EQ(d.Time0->text(), "0000:01.6");
  // Button22 acts by state: while running it only stops and keeps the time, and the next click,
  // when stopped, resets it.
  QTest::mouseClick(d.Button22, Qt::LeftButton);
  EXPECT_EQ(d.Time0->text(), "0000:01.6");
  QTest::mouseClick(d.Button22, Qt::LeftButton);
  ExpectState(true, false, false);
  EXPECT_EQ(d.Time0->text(), "0000:00.0");
  EXPECT_EQ(d.TimeA->text(), "0000:01.2");
  // Reset again stays reset.
  QTest::mouseClick(d.Button22, Qt::LeftButton);
  EXPECT_EQ(d.Time0->text(), "0000:00.0");
  ExpectState(true, false, false);
}

TEST_F(Stopwatch, StopAndResetLeaveAnAlertAlone) {
  TF_Config& d = Config();
  Form->StartAlert();
  d.Button23Click();
  // The first call stops and the second resets, so both actions run with the alert on.
  d.Button22Click();
  d.Button22Click();
  EXPECT_TRUE(Form->Alerting);
}

TEST_F(Stopwatch, CountsInRealTimeWhileTheDialogIsClosed) {
  TF_Config& d = Config();
  QTest::mouseClick(d.Button23, Qt::LeftButton);
  d.close();
  ASSERT_FALSE(d.isVisible());
  // The only test that lets SWTimer fire by itself, since qWait runs the event loop.
  QTest::qWait(1000);
  const QString shown = d.Time0->text();
  // Ten tenths a second; a loaded machine delays ticks, it never adds any.
  EXPECT_GE(shown, QStringLiteral("0000:00.5"));
  // Comparing text works as comparing times because every field has a fixed width with leading
  // zeros. The limit is one tick above 1000 / 100 = 10.
  EXPECT_LE(shown, QStringLiteral("0000:01.1"));
  EXPECT_TRUE(d.SWTimer->isActive());
}

}  // namespace
