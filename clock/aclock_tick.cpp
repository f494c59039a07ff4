// The once-a-second tick: hands, labels and the second indicator.
#include <QAction>
#include <QLabel>
#include <QPainter>
#include <QTimer>

#include "aclock.h"

namespace {

const QColor kHandColour(23, 35, 64);
// Ticks land just after each whole second, so a new minute is seen as it begins.
// A precise timer never fires early by the monotonic clock; the margin covers the wall
// clock being slewed against it.
constexpr int kTickLagMs = 3;

}  // namespace

void TF_AClock::ClkTimerTimer() {
  const TSystemTime now = ReadLocalTime();
  const int interval = 1000 - std::clamp(now.wMilliseconds, 0, 999) + kTickLagMs;
  if (ClkTimer->interval() != interval) ClkTimer->setInterval(interval);

  const auto hour = static_cast<uint32_t>(now.wHour);
  const auto minute = static_cast<uint32_t>(now.wMinute);
  const bool newMinute = hour != LastHour || minute != LastMinute;
  if (newMinute) {
    DrawHands(now.wHour, now.wMinute);
    TimeLabel->setText(QString::fromStdString(PadNumber(now.wHour, 2, '0') + ":" +
                                              PadNumber(now.wMinute, 2, '0')));
  }
  TimeLabel->setVisible(ShowTime);

  if (ShowSeconds) {
    Image1->setVisible(FlashSeconds ? !Image1->isVisibleTo(this) : true);
    const int quarter = QuarterOfSecond(now.wSecond);
    if (quarter != LastQuarter) Image1->setPixmap(ImageList1.value(quarter));
    LastQuarter = quarter;
  } else {
    Image1->hide();
  }

  DateLabel->setText(QString::fromStdString(PadNumber(now.wDay, 2, ' ')));
  DateLabel->setVisible(ShowDate);
  DayLabel->setText(QString::fromLatin1(WeekdayName(now.wDayOfWeek)));
  DayLabel->setVisible(ShowDay);

  ScheduleTick(now, newMinute);
  WarmSoundAhead(now);

  LastHour = hour;
  LastMinute = minute;
  if (!Alerting) Label1->hide();

  // A hidden widget without a tray host could never be brought back. Position.Visible is
  // left as stored, as at start-up.
  if (isHidden() && Deps.TrayPresent && !Deps.TrayPresent()) {
    mHideShow->setText(QStringLiteral("Hide clock"));
    show();
  }
}

void TF_AClock::DrawHands(int hour, int minute) {
  QImage& picture = UpImage->Picture();
  picture.fill(Qt::white);
  {
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(kHandColour);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    const QPoint centre(kHandCentreX, kHandCentreY);
    pen.setWidth(2);
    painter.setPen(pen);
    const THandPoint m = MinuteHandEnd(minute);
    painter.drawLine(centre, QPoint(m.X, m.Y));
    pen.setWidth(3);
    painter.setPen(pen);
    const THandPoint h = HourHandEnd(hour, minute);
    painter.drawLine(centre, QPoint(h.X, h.Y));
  }
  UpImage->PictureChanged();
}
