/*
 * Builds the settings store, the alarm engine, the clock widget and, on demand, the dialog, and
 * takes them down again. Start loads the store first because the engine is built on it, and the
 * widget on both. Signals from the engine open the dialog or count a quit request. Config.cfg and
 * the fakes outlive Stop, so a test can start again on the file the last run left.
 */
#include "view_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QTest>

ViewTest::ViewTest() {
  // Monday 14 December 2026, 07:29:55.
  Time.Set(2026, 12, 14, 7, 29, 55);
}

ViewTest::~ViewTest() {
  Stop();
}

void ViewTest::WriteConfig(const std::string& bytes) {
  QFile file(QString::fromStdString(ConfigPath()));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

std::string ViewTest::ReadConfig() const {
  QFile file(QString::fromStdString(ConfigPath()));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll().toStdString();
}

bool ViewTest::ConfigExists() const {
  return QFile::exists(QString::fromStdString(ConfigPath()));
}

std::string ViewTest::ConfigPath() const {
  return Folder() + "config.cfg";
}

std::string ViewTest::Folder() const {
  return Dir.path().toStdString() + "/";
}

void ViewTest::MakeSoundFiles() {
  for (const char* kind : {"ring_", "signal_"}) {
    for (int i = 0; i < 4; ++i) {
      QFile file(Dir.filePath(QStringLiteral("%1%2.wav").arg(QLatin1String(kind)).arg(i)));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
  }
}

TF_AClock& ViewTest::Start() {
  // Ends an earlier run before the store is loaded, so two sets of objects never share the file
  // and the fakes.
  Stop();
  Store = std::make_unique<TSettingsStore>(ConfigPath());
  Store->Load();
  TClockDeps deps;
  deps.Sound = &Sound;
  deps.HotKeys = &HotKeys;
  deps.Notifier = &Notifier;
  deps.LocalTime = Time.Source();
  deps.Wall = Time.WallSource();
  deps.Monotonic = Time.MonoSource();
  deps.SoundDir = Folder();
  Engine = std::make_unique<TAlarmEngine>(*Store, deps);
  TClockViewDeps view;
  view.TrayAvailable = TrayAvailable;
  view.TrayPresent = [this] { return TrayAvailable; };
  // Tests the pointer first and does not go through Dialog(), so merely asking never builds the
  // dialog.
  view.DialogShowing = [this] { return Config && Config->isVisible(); };
  Engine->ApplyDisplaySettings();
  Widget = std::make_unique<TF_AClock>(*Engine, *Store, view);
  // The engine is sender and context at once, so the connection ends with it and a new Start does
  // not open the dialog twice.
  QObject::connect(Engine.get(), &TAlarmEngine::ConfigureRequested, Engine.get(),
                   [this] { Dialog().ShowModalOrRaise(); });
  QObject::connect(Engine.get(), &TAlarmEngine::QuitRequested, Engine.get(),
                   [this] { ++QuitRequests; });
  return *Widget;
}

// Takes things down in reverse order of use: the views refer to the engine and the store, and the
// engine to the store. The null checks let it run before any Start and twice in a row.
void ViewTest::Stop() {
  if (Widget) Widget->Menu()->hide();
  Config.reset();
  Widget.reset();
  if (Engine) Engine->StopAlert();
  Engine.reset();
  Store.reset();
}

TF_Config& ViewTest::Dialog() {
  // After Stop the pointer is empty again, so the next call builds a new dialog on the new store
  // and engine.
  if (!Config) Config = std::make_unique<TF_Config>(*Store, *Engine);
  return *Config;
}

TF_Config& ViewTest::OpenDialog() {
  QAction* configure = MenuItem(QStringLiteral("Configure"));
  EXPECT_NE(configure, nullptr);
  // A missing menu item fails the test but does not crash it; Dialog() below still gives a dialog
  // to return.
  if (configure) configure->trigger();
  TF_Config& c = Dialog();
  c.activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&c));
  return c;
}

QAction* ViewTest::MenuItem(const QString& text) const {
  for (QAction* action : Widget->Menu()->actions())
    if (action->text() == text) return action;
  return nullptr;
}

QWidget* ViewTest::Part(const char* name) const {
  return Widget->findChild<QWidget*>(QLatin1String(name));
}

void ViewTest::Tick() {
  Engine->ClkTimerTimer();
}

void ViewTest::TickAt(int hour, int minute, int second) {
  Time.Wall.reset();
  Time.Now.wHour = hour;
  Time.Now.wMinute = minute;
  Time.Now.wSecond = second;
  Tick();
}

void ViewTest::PickItem(QComboBox* box, int index) {
  // One key stroke must change the index, so the list is first set to a neighbour: index - 1 and
  // Down, or 1 and Up for the first item.
  if (index > 0) {
    box->setCurrentIndex(index - 1);
    QTest::keyClick(box, Qt::Key_Down);
  } else {
    box->setCurrentIndex(1);
    QTest::keyClick(box, Qt::Key_Up);
  }
  ASSERT_EQ(box->currentIndex(), index);
}
