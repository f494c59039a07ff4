/*
 * Builds the clock form on fake sound, hot keys, notifier and time, with its files in a temporary
 * folder. A test first writes the files it needs, then calls Create, then moves the fake time and
 * runs the tick by hand. Tick, TickAt and OpenConfig use Form, so they need Create before them.
 */
#include "clock_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QTest>

ClockTest::ClockTest() {
  // Monday 14 December 2026, 07:29:55.
  Clock.Set(2026, 12, 14, 7, 29, 55);
}

ClockTest::~ClockTest() {
  // The form goes first, while the fakes it was given pointers to still exist.
  Form.reset();
}

void ClockTest::WriteConfig(const std::string& text) {
  QFile file(Dir.filePath(QStringLiteral("config.cfg")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(text.data(), static_cast<qint64>(text.size()));
}

std::string ClockTest::ReadConfig() const {
  QFile file(Dir.filePath(QStringLiteral("config.cfg")));
  // A file that can't be opened reads as empty; ConfigExists tells a missing file from an empty
  // one.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll().toStdString();
}

bool ClockTest::ConfigExists() const {
  return QFile::exists(Dir.filePath(QStringLiteral("config.cfg")));
}

void ClockTest::MakeSoundFiles() {
  for (const char* kind : {"ring_", "signal_"}) {
    for (int i = 0; i < 4; ++i) {
      QFile file(Dir.filePath(QStringLiteral("%1%2.wav").arg(QLatin1String(kind)).arg(i)));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
  }
}

std::string ClockTest::ExeDir() const {
  return Dir.path().toStdString() + "/";
}

TF_AClock& ClockTest::Create() {
  TClockDeps deps;
  deps.Sound = &Sound;
  deps.HotKeys = &HotKeys;
  deps.LocalTime = Clock.Source();
  deps.Wall = Clock.WallSource();
  deps.Monotonic = Clock.MonoSource();
  deps.Notifier = &Notifier;
  deps.ExePath = Dir.filePath(QStringLiteral("dawnrook")).toStdString();
  deps.TrayAvailable = TrayAvailable;
  deps.AutostartFile = AutostartFile;
  deps.AutostartExec = AutostartExec;
  // Reads the member at each call, so a test can change TrayAvailable after Create.
  deps.TrayPresent = [this] { return TrayAvailable; };
  Form = std::make_unique<TF_AClock>(deps);
  return *Form;
}

void ClockTest::Tick() {
  Form->ClkTimerTimer();
}

void ClockTest::TickAt(int hour, int minute, int second) {
  // Only the time of day changes below; the date stays as last set.
  Clock.Wall.reset();
  Clock.Now.wHour = hour;
  Clock.Now.wMinute = minute;
  Clock.Now.wSecond = second;
  Tick();
}

void ClockTest::PickItem(QComboBox* box, int index) {
  // Starts one item beside the target so that one key stroke lands on it: for 3 it sets 2 and
  // presses Down, for 0 it sets 1 and presses Up.
  if (index > 0) {
    box->setCurrentIndex(index - 1);
    QTest::keyClick(box, Qt::Key_Down);
  } else {
    box->setCurrentIndex(1);
    QTest::keyClick(box, Qt::Key_Up);
  }
  ASSERT_EQ(box->currentIndex(), index);
}

TF_Config& ClockTest::OpenConfig() {
  Form->mConfigure->trigger();
  TF_Config& c = Config();
  c.activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&c));
  return c;
}
