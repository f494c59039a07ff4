// The Timers page: a view of the engine's two countdown timers, set with press-and-hold
// arrows or with the keys on their displays, and of its stopwatch.
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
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

// Under the field of a focused countdown display that its keys step.
class TFieldMark : public QWidget {
 public:
  explicit TFieldMark(QLabel* display) : QWidget(display), Display(display) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
  }

  void Mark(int field) {
    static const int kStart[3] = {0, 4, 7};
    static const int kLength[3] = {3, 2, 2};
    const QString text = Display->text();
    const QFontMetrics metrics(Display->font());
    const QRect area = Display->contentsRect();
    const int left = area.left() + (area.width() - metrics.horizontalAdvance(text)) / 2;
    const int x = left + metrics.horizontalAdvance(text.left(kStart[field]));
    const int width = metrics.horizontalAdvance(text.mid(kStart[field], kLength[field]));
    setGeometry(x, area.bottom() - 2, width, 2);
    show();
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Display->palette().color(QPalette::WindowText));
  }

 private:
  QLabel* Display;
};

void TF_Config::SetupTimers() {
  ChTimer = new QTimer(this);
  ChTimer->setTimerType(Qt::PreciseTimer);
  ChTimer->setInterval(150);
  connect(ChTimer, &QTimer::timeout, this, &TF_Config::ChTimerTimer);

  for (const TArrow& arrow : kArrows) {
    QPushButton* button = this->*arrow.Button;
    button->installEventFilter(this);
    // A click that no mouse made (assistive technology's Press) steps once.
    connect(button, &QPushButton::clicked, this, [this, code = arrow.Code] { ArrowClicked(code); });
  }
  // The time displays take the focus in their groups' tab order, before the buttons.
  for (QLabel* display : {Time1, Time2, Time0, TimeA}) display->setFocusPolicy(Qt::TabFocus);
  QWidget::setTabOrder(Button5, Time1);
  QWidget::setTabOrder(Time1, Button6);
  QWidget::setTabOrder(Button13, Time2);
  QWidget::setTabOrder(Time2, Button14);
  QWidget::setTabOrder(Button21, Time0);
  QWidget::setTabOrder(Time0, Button22);
  QWidget::setTabOrder(Button24, TimeA);
  QWidget::setTabOrder(TimeA, Button1);
  FieldMarks = {new TFieldMark(Time1), new TFieldMark(Time2)};
  Time1->installEventFilter(this);
  Time2->installEventFilter(this);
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
    ShowFieldMark(timer);
  }
  NameTimeDisplays();
}

void TF_Config::ShowFieldMark(int timer) {
  QLabel* display = timer == 1 ? Time1 : Time2;
  TFieldMark* mark = FieldMarks[timer - 1];
  if (!mark) return;
  if (display->hasFocus() && !Parts.Countdowns.Countdown(timer).Running)
    mark->Mark(TimerField[timer - 1]);
  else
    mark->hide();
}

bool TF_Config::HandleTimeDisplayEvent(QObject* watched, QEvent* event) {
  if (watched != Time1 && watched != Time2) return false;
  const int timer = watched == Time1 ? 1 : 2;
  const QEvent::Type type = event->type();
  if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
    ShowFieldMark(timer);
    return false;
  }
  if (type != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->modifiers() & ~(Qt::KeypadModifier)) return false;
  // A running countdown is set no more than by its arrows.
  if (Parts.Countdowns.Countdown(timer).Running) return false;
  int& field = TimerField[timer - 1];
  // The fields run left to right in either direction of writing.
  switch (key->key()) {
    case Qt::Key_Left:
      field = std::max(0, field - 1);
      break;
    case Qt::Key_Right:
      field = std::min(2, field + 1);
      break;
    case Qt::Key_Up:
    case Qt::Key_Down: {
      const int code = (timer == 1 ? 1 : 4) + field;
      Parts.Countdowns.StepCountdownField(key->key() == Qt::Key_Up ? code : -code);
      break;
    }
    default:
      return false;
  }
  ShowFieldMark(timer);
  return true;
}

void TF_Config::ArrowClicked(int code) {
  if (ArrowMouseClick) return;
  for (const TArrow& arrow : kArrows)
    if (arrow.Code == code && (this->*arrow.Button)->isEnabled())
      Parts.Countdowns.StepCountdownField(code);
}

void TF_Config::ShowStopwatch() {
  const TStopwatchShown& watch = Parts.Stopwatch.Shown();
  Time0->setText(QString::fromStdString(watch.Display));
  TimeA->setText(QString::fromStdString(watch.Lap));
  Button23->setEnabled(!watch.Running);
  Button24->setEnabled(watch.Running);
  NameTimeDisplays();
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
    // Keys do not work the arrows: the keys on the time display set the time.
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter ||
             key == Qt::Key_Select;
    }
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
        type != QEvent::MouseButtonRelease)
      return false;
    // The button keeps a right or middle press to itself, which would otherwise go on to the
    // dialog as a press on its free area. The release of any button comes back to the
    // pressed button wherever it happens, and ends the repeat.
    const bool otherButton = static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton;
    if (type == QEvent::MouseButtonRelease) {
      Button7MouseUp();
      // The click this release may make has stepped already.
      ArrowMouseClick = true;
      QTimer::singleShot(0, this, [this] { ArrowMouseClick = false; });
    } else if ((this->*arrow.Button)->isEnabled())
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
