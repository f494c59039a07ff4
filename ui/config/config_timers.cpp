// The Timers page: a view of the engine's two countdown timers, set with press-and-hold
// arrows, and of its stopwatch.
#include <QMouseEvent>
#include <QTimer>

#include "alert.h"
#include "countdowns.h"
#include "tf_config.h"

namespace {

struct TArrow {
  QPushButton* TF_Config::*Button;
  int Code;
};

constexpr TArrow kArrows[] = {
    {&TF_Config::Button6, 1},   {&TF_Config::Button7, -1},  {&TF_Config::Button8, 2},
    {&TF_Config::Button9, -2},  {&TF_Config::Button10, 3},  {&TF_Config::Button11, -3},
    {&TF_Config::Button14, 4},  {&TF_Config::Button15, -4}, {&TF_Config::Button16, 5},
    {&TF_Config::Button17, -5}, {&TF_Config::Button18, 6},  {&TF_Config::Button19, -6},
};

}  // namespace

void TF_Config::SetupTimers() {
  ChTimer = new QTimer(this);
  ChTimer->setTimerType(Qt::PreciseTimer);
  ChTimer->setInterval(150);
  connect(ChTimer, &QTimer::timeout, this, &TF_Config::ChTimerTimer);

  for (const TArrow& arrow : kArrows) (this->*arrow.Button)->installEventFilter(this);
  connect(Button12, &QPushButton::clicked, this, &TF_Config::Button12Click);
  connect(Button20, &QPushButton::clicked, this, &TF_Config::Button20Click);
  connect(Button13, &QPushButton::clicked, this, &TF_Config::Button13Click);
  connect(Button21, &QPushButton::clicked, this, &TF_Config::Button21Click);
  connect(Button23, &QPushButton::clicked, this, &TF_Config::Button23Click);
  connect(Button24, &QPushButton::clicked, this, &TF_Config::Button24Click);
  connect(Button22, &QPushButton::clicked, this, &TF_Config::Button22Click);
  connect(&Parts.Countdowns, &TCountdowns::CountdownsChanged, this, &TF_Config::ShowCountdowns);
  connect(&Parts.Stopwatch, &TStopwatch::StopwatchChanged, this, &TF_Config::ShowStopwatch);
  ShowCountdowns();
  ShowStopwatch();
}

void TF_Config::ShowCountdowns() {
  for (int timer = 1; timer <= 2; ++timer) {
    const TCountdown& countdown = Parts.Countdowns.Countdown(timer);
    (timer == 1 ? Time1 : Time2)->setText(QString::fromStdString(countdown.Display));
    const int first = timer == 1 ? 0 : 6;
    for (int k = first; k < first + 6; ++k)
      (this->*kArrows[k].Button)->setEnabled(!countdown.Running);
    (timer == 1 ? Button12 : Button20)->setEnabled(!countdown.Running);
  }
}

void TF_Config::ShowStopwatch() {
  const TStopwatchShown& watch = Parts.Stopwatch.Shown();
  Time0->setText(QString::fromStdString(watch.Display));
  TimeA->setText(QString::fromStdString(watch.Lap));
  Button23->setEnabled(!watch.Running);
  Button24->setEnabled(watch.Running);
}

bool TF_Config::HandleArrowEvent(QObject* watched, QEvent* event) {
  for (const TArrow& arrow : kArrows) {
    if (watched != this->*arrow.Button) continue;
    const auto type = event->type();
    // A page switch or the dialog closing hides the button; no release may follow.
    if (type == QEvent::Hide) {
      ChTimer->stop();
      return false;
    }
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
        type != QEvent::MouseButtonRelease)
      return false;
    // The button keeps a right or middle press to itself, which would otherwise go on to the
    // dialog as a press on its free area. The release of any button comes back to the
    // pressed button wherever it happens, and ends the repeat.
    const bool otherButton = static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton;
    if (type == QEvent::MouseButtonRelease)
      Button7MouseUp();
    else if ((this->*arrow.Button)->isEnabled())
      ButtonArrowMouseDown(arrow.Code);
    return otherButton;
  }
  return false;
}

void TF_Config::ButtonArrowMouseDown(int code) {
  ChTimerTag = code;
  ChTimer->setInterval(1);
  ChTimer->start();
}

void TF_Config::Button7MouseUp() {
  // A click quicker than the first tick (or one whose press and release arrive together)
  // still steps once.
  if (ChTimer->isActive() && ChTimer->interval() == 1) ChTimerTimer();
  ChTimer->stop();
}

void TF_Config::ChTimerTimer() {
  if (ChTimer->interval() == 250) ChTimer->setInterval(50);
  if (ChTimer->interval() == 1) ChTimer->setInterval(250);
  Parts.Countdowns.StepCountdownField(ChTimerTag);
}

void TF_Config::Button12Click() {
  Parts.Countdowns.StartCountdown(1);
}
void TF_Config::Button20Click() {
  Parts.Countdowns.StartCountdown(2);
}

void TF_Config::Button13Click() {
  Parts.Alert.StopAlert();
  Parts.Countdowns.StopOrResetCountdown(1);
}
void TF_Config::Button21Click() {
  Parts.Alert.StopAlert();
  Parts.Countdowns.StopOrResetCountdown(2);
}

void TF_Config::Button23Click() {
  Parts.Stopwatch.StartStopwatch();
}

void TF_Config::Button24Click() {
  Parts.Stopwatch.LapStopwatch();
}

void TF_Config::Button22Click() {
  Parts.Stopwatch.StopOrResetStopwatch();
}
