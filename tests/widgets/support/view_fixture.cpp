#include "view_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QTest>

ViewTest::~ViewTest() {
  Stop();
}

bool ViewTest::ConfigExists() const {
  return QFile::exists(QString::fromStdString(ConfigPath()));
}

TF_AClock& ViewTest::Start() {
  Stop();
  Build();
  TClockViewDeps view;
  view.TrayAvailable = TrayAvailable;
  view.TrayPresent = [this] { return TrayAvailable; };
  view.DialogShowing = [this] { return Config && Config->isVisible(); };
  TAlarmEngine* running = Engine.get();
  view.RunningCountdowns = [running] { return running->RunningCountdowns(); };
  Widget = std::make_unique<TF_AClock>(Engine->Face(), Engine->Alert(), *Store, view);
  TAlarmEngine* engine = Engine.get();
  QObject::connect(engine, &TAlarmEngine::ShowRequested, Widget.get(), &TF_AClock::ShowClock);
  QObject::connect(engine, &TAlarmEngine::WriteFailed, Widget.get(), &TF_AClock::ShowWriteFailed);
  QObject::connect(Widget.get(), &TF_AClock::ConfigureClicked, engine,
                   [engine] { engine->RunCommand(TCommand::Configure); });
  QObject::connect(Widget.get(), &TF_AClock::ExitConfirmed, engine,
                   [engine] { engine->RunCommand(TCommand::Quit); });
  QObject::connect(engine, &TAlarmEngine::ConfigureRequested, engine,
                   [this] { Dialog().ShowModalOrRaise(); });
  QObject::connect(engine, &TAlarmEngine::QuitRequested, engine, [this] { ++QuitRequests; });
  return *Widget;
}

void ViewTest::Stop() {
  if (Widget) Widget->Menu()->hide();
  Config.reset();
  Widget.reset();
  if (Engine) Engine->Alert().StopAlert();
  Drop();
}

TConfigParts ViewTest::DialogParts() {
  return {Engine->Countdowns(),
          Engine->Stopwatch(),
          Engine->Previews(),
          Engine->Alert(),
          Engine->Face(),
          Engine->Wake(),
          *Engine};
}

TF_Config& ViewTest::Dialog() {
  if (!Config) Config = std::make_unique<TF_Config>(*Store, DialogParts());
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
