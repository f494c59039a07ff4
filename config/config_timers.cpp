// The Timers page: two countdown timers set with press-and-hold arrows, and a stopwatch.
// A countdown's time lives in its display text and its running state is its start
// button's disabled state.
#include <QMouseEvent>
#include <QTimer>

#include "clock_seam.h"
#include "config_logic.h"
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

  ActiveTimer = new QTimer(this);
  ActiveTimer->setTimerType(Qt::PreciseTimer);
  ActiveTimer->setInterval(1000);
  connect(ActiveTimer, &QTimer::timeout, this, &TF_Config::ActiveTimerTimer);
  ActiveTimer->start();

  SWTimer = new QTimer(this);
  SWTimer->setTimerType(Qt::PreciseTimer);
  SWTimer->setInterval(100);
  connect(SWTimer, &QTimer::timeout, this, &TF_Config::SWTimerTimer);

  for (const TArrow& arrow : kArrows) (this->*arrow.Button)->installEventFilter(this);
  connect(Button12, &QPushButton::clicked, this, &TF_Config::Button12Click);
  connect(Button20, &QPushButton::clicked, this, &TF_Config::Button20Click);
  connect(Button13, &QPushButton::clicked, this, &TF_Config::Button13Click);
  connect(Button21, &QPushButton::clicked, this, &TF_Config::Button21Click);
  connect(Button23, &QPushButton::clicked, this, &TF_Config::Button23Click);
  connect(Button24, &QPushButton::clicked, this, &TF_Config::Button24Click);
  connect(Button22, &QPushButton::clicked, this, &TF_Config::Button22Click);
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
  QLabel* display = std::abs(ChTimerTag) <= 3 ? Time1 : Time2;
  display->setText(
      QString::fromStdString(StepTimerField(display->text().toStdString(), ChTimerTag)));
}

void TF_Config::SetCountdownRunning(int timer, bool running) {
  if (running) CountdownStepMs[timer - 1] = F_AClock->ReadMonotonicMs();
  const int first = timer == 1 ? 0 : 6;
  for (int k = first; k < first + 6; ++k) (this->*kArrows[k].Button)->setEnabled(!running);
  (timer == 1 ? Button12 : Button20)->setEnabled(!running);
}

void TF_Config::Button12Click() {
  SetCountdownRunning(1, true);
}
void TF_Config::Button20Click() {
  SetCountdownRunning(2, true);
}

void TF_Config::ActiveTimerTimer() {
  for (int timer = 1; timer <= 2; ++timer) {
    if ((timer == 1 ? Button12 : Button20)->isEnabled()) continue;
    QLabel* display = timer == 1 ? Time1 : Time2;
    // Time asleep counts: after a suspend the count takes the whole span at once.
    const int64_t now = F_AClock->ReadMonotonicMs();
    const int64_t steps = StepsOwed(now - CountdownStepMs[timer - 1], 1000);
    CountdownStepMs[timer - 1] = now;
    const TCountdownTick tick = CountdownAdvance(display->text().toStdString(), steps);
    if (tick.RanOut) {
      F_AClock->StartTimerAlert(timer == 1 ? "Timer 1" : "Timer 2");
      SetCountdownRunning(timer, false);
    }
    display->setText(QString::fromStdString(tick.Display));
  }
}

void TF_Config::StopOrResetCountdown(int timer) {
  F_AClock->StopAlert();
  if (!(timer == 1 ? Button12 : Button20)->isEnabled()) {
    SetCountdownRunning(timer, false);
    return;
  }
  (timer == 1 ? Time1 : Time2)->setText(QStringLiteral("000:00:00"));
}

void TF_Config::Button13Click() {
  StopOrResetCountdown(1);
}
void TF_Config::Button21Click() {
  StopOrResetCountdown(2);
}

void TF_Config::Button23Click() {
  Button23->setEnabled(false);
  Button24->setEnabled(true);
  SWStepMs = F_AClock->ReadMonotonicMs();
  SWTimer->start();
}

void TF_Config::SWTimerTimer() {
  const int64_t now = F_AClock->ReadMonotonicMs();
  const int64_t tenths = StepsOwed(now - SWStepMs, 100);
  SWStepMs = now;
  Time0->setText(QString::fromStdString(StopwatchAdvance(Time0->text().toStdString(), tenths)));
}

void TF_Config::Button24Click() {
  TimeA->setText(Time0->text());
}

void TF_Config::Button22Click() {
  if (SWTimer->isActive()) {
    SWTimer->stop();
    Button23->setEnabled(true);
    Button24->setEnabled(false);
    return;
  }
  Time0->setText(QStringLiteral("0000:00.0"));
}
