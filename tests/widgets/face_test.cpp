// The widget paints the engine's face: the hands as a screenshot shows them, the labels, the
// second indicator, the blinking ALARM mark, and the tray icon's frame and tooltip.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QThreadPool>

#include <algorithm>
#include <map>
#include <set>

#include <cmath>

#include "clock_logic.h"
#include "view_fixture.h"

namespace {

// The colour is compared exactly, so the sampled points must lie on the full colour of a hand and
// not on a blended edge.
const QRgb kHand = qRgb(23, 35, 64);

class Face : public ViewTest {
 protected:
  void SetUp() override { Start(); }
  QImage Shot() { return Widget->grab().toImage(); }
  QLabel* Label(const char* name) { return qobject_cast<QLabel*>(Part(name)); }
  QSystemTrayIcon* Tray() const { return Widget->TrayIcon; }
};

TEST_F(Face, TheHandsArePaintedWhereTheTimePutsThem) {
  struct TCase {
    int Hour, Minute;
    QPoint MinuteEnd;
  };
  const TCase cases[] = {{0, 0, {39, 10}},  {3, 15, {67, 38}},  {6, 30, {39, 66}},
                         {9, 45, {11, 38}}, {10, 10, {64, 24}}, {4, 5, {53, 13}}};
  // No label over the hands; the face's picture alone is the background.
  Store->Set(&TSettings::OsdEnable, false);
  Engine->Face().ApplyDisplay(Store->Settings());
  const QImage background = Part("Background")->grab().toImage();
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Hour << ":" << c.Minute);
    TickAt(c.Hour, c.Minute, 0);
    const QImage shot = Shot();
    const THandPoint h = HourHandEnd(c.Hour, c.Minute);
    EXPECT_EQ(shot.pixel(kHandCentreX, kHandCentreY), kHand);
    EXPECT_EQ(shot.pixel(c.MinuteEnd), kHand);
    EXPECT_EQ(shot.pixel(h.X, h.Y), kHand);
    // The other cases' minute ends show the face, unless a hand of this time passes there.
    for (const TCase& other : cases) {
      const QPoint p = other.MinuteEnd;
      const auto near = [p](QPoint a, QPoint b) {
        const double dx = b.x() - a.x(), dy = b.y() - a.y();
        const double t = std::clamp(
            ((p.x() - a.x()) * dx + (p.y() - a.y()) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        return std::hypot(p.x() - (a.x() + t * dx), p.y() - (a.y() + t * dy)) < 3;
      };
      const QPoint centre(kHandCentreX, kHandCentreY);
      if (near(centre, c.MinuteEnd) || near(centre, QPoint(h.X, h.Y))) continue;
      EXPECT_EQ(shot.pixel(p), background.pixel(p)) << p.x() << "," << p.y();
    }
  }
}

// The threads of Qt's thread pool that are there now (one that has just ended may linger a
// moment).
std::set<QString> PoolThreads() {
  std::set<QString> threads;
  for (const QString& task :
       QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(task));
    if (comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith("Thread (pooled)"))
      threads.insert(task);
  }
  return threads;
}

// The hands as one antialiased stroke each: the edge, then the colour.
QImage HandsInOneGo(int hour, int minute, qreal dpr) {
  QImage image(QSize(static_cast<int>(std::ceil(85 * dpr - 1e-9)),
                     static_cast<int>(std::ceil(77 * dpr - 1e-9))),
               QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(dpr);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPointF half(0.5, 0.5), centre = QPointF(kHandCentreX, kHandCentreY) + half;
  const THandPoint m = MinuteHandEnd(minute), h = HourHandEnd(hour, minute);
  const QPointF minuteEnd = QPointF(m.X, m.Y) + half, hourEnd = QPointF(h.X, h.Y) + half;
  const QColor edge(205, 220, 245, 235), colour(kHand);
  const std::pair<QColor, double> pens[] = {{edge, 4.6}, {edge, 5.6}, {colour, 2}, {colour, 3}};
  for (int k = 0; k < 4; ++k) {
    painter.setPen(QPen(pens[k].first, pens[k].second, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(centre, k % 2 ? hourEnd : minuteEnd);
  }
  return image;
}

// Drawn without help from Qt's thread pool (which wakes threads at each minute), and every
// pixel as a plain drawing of the strokes has it, at any pixel ratio.
TEST_F(Face, TheHandsAreDrawnOnTheGuiThreadAloneAndLookAsOneStrokeEach) {
  for (const qreal dpr : {1.0, 1.25, 2.0}) {
    QThreadPool::globalInstance()->waitForDone();  // its idle threads end
    const std::set<QString> before = PoolThreads();
    THandLayer hands(nullptr, dpr);
    std::vector<QImage> drawn;
    for (int minutes = 0; minutes < 12 * 60; ++minutes) {
      hands.DrawHands(minutes / 60, minutes % 60);
      drawn.push_back(hands.Picture());
    }
    const std::set<QString> after = PoolThreads();
    EXPECT_TRUE(std::includes(before.begin(), before.end(), after.begin(), after.end())) << dpr;
    for (int minutes = 0; minutes < 12 * 60; ++minutes)
      ASSERT_EQ(drawn[static_cast<size_t>(minutes)], HandsInOneGo(minutes / 60, minutes % 60, dpr))
          << minutes / 60 << ":" << minutes % 60 << " at " << dpr;
  }
}

TEST_F(Face, TheLabelsShowTheEnginesTimeDateAndWeekday) {
  struct TCase {
    int Day, Hour, Minute;
    const char *Time, *Date, *Weekday;
  };
  const TCase cases[] = {{5, 7, 5, "07:05", " 5", "SA"}, {14, 23, 59, "23:59", "14", "MO"}};
  for (const TCase& c : cases) {
    Time.Set(2026, 12, c.Day, c.Hour, c.Minute, 30);
    Tick();
    EXPECT_EQ(Label("TimeLabel")->text(), c.Time);
    EXPECT_EQ(Label("DateLabel")->text(), c.Date);
    EXPECT_EQ(Label("DayLabel")->text(), c.Weekday);
    EXPECT_EQ(Label("TimeLabel")->text().toStdString(), Engine->Face().Face().TimeText);
  }
}

TEST_F(Face, TheDisplaySettingsDecideWhichLabelsShow) {
  struct TCase {
    bool Osd, Time, Date, Day;
  };
  const TCase cases[] = {
      {true, false, true, false}, {true, true, false, true}, {false, true, true, true}};
  for (const TCase& c : cases) {
    Store->Set(&TSettings::OsdEnable, c.Osd);
    Store->Set(&TSettings::OsdShowDigitalTime, c.Time);
    Store->Set(&TSettings::OsdDayOfDate, c.Date);
    Store->Set(&TSettings::OsdDayOfWeek, c.Day);
    Engine->Face().ApplyDisplay(Store->Settings());
    Tick();
    EXPECT_EQ(Part("TimeLabel")->isVisible(), c.Osd && c.Time);
    EXPECT_EQ(Part("DateLabel")->isVisible(), c.Osd && c.Date);
    EXPECT_EQ(Part("DayLabel")->isVisible(), c.Osd && c.Day);
    EXPECT_FALSE(Part("Label1")->isVisible());
  }
}

TEST_F(Face, TheSecondIndicatorShowsItsQuarterAndFlashesEveryOtherTick) {
  Store->Set(&TSettings::OsdSeconds, true);
  Engine->Face().ApplyDisplay(Store->Settings());
  std::vector<QImage> quarters;
  for (int second : {0, 15, 30, 45}) {
    TickAt(7, 30, second);
    ASSERT_TRUE(Part("Image1")->isVisible());
    quarters.push_back(Label("Image1")->pixmap().toImage());
  }
  for (size_t a = 0; a < quarters.size(); ++a)
    for (size_t b = a + 1; b < quarters.size(); ++b) EXPECT_NE(quarters[a], quarters[b]);
  const std::pair<int, int> sameQuarter[] = {{14, 0}, {29, 1}, {44, 2}, {59, 3}};
  for (const auto& [second, quarter] : sameQuarter) {
    TickAt(7, 31, second);
    EXPECT_EQ(Label("Image1")->pixmap().toImage(), quarters[static_cast<size_t>(quarter)])
        << second;
  }
  Store->Set(&TSettings::OsdFlashSI, true);
  Engine->Face().ApplyDisplay(Store->Settings());
  std::vector<bool> shown;
  for (int s = 0; s < 6; ++s) {
    TickAt(7, 32, s);
    shown.push_back(Part("Image1")->isVisible());
  }
  for (size_t k = 1; k < shown.size(); ++k) EXPECT_NE(shown[k], shown[k - 1]) << k;
}

TEST_F(Face, TheAlarmMarkAndTheTrayIconBlinkWithTheAlertAndRestAfterIt) {
  TF_AClock& w = *Widget;
  const qint64 rest = Tray()->icon().cacheKey();
  Engine->Alert().StartAlert({Occurrence("Wake")});
  std::vector<bool> marks;
  std::map<int, qint64> pictures;  // the tray's picture of each frame
  for (int k = 0; k < 6; ++k) {
    Engine->Alert().Timer1Timer();
    marks.push_back(Part("Label1")->isVisible());
    EXPECT_EQ(w.TrayIconIndex(), Engine->Alert().TrayFrame());
    const qint64 picture = Tray()->icon().cacheKey();
    if (pictures.count(w.TrayIconIndex())) {
      EXPECT_EQ(pictures[w.TrayIconIndex()], picture);
    }
    pictures[w.TrayIconIndex()] = picture;
    // The tick leaves the mark to the blinking while the alert rings.
    Tick();
    EXPECT_EQ(Part("Label1")->isVisible(), marks.back());
  }
  for (size_t k = 1; k < marks.size(); ++k) EXPECT_NE(marks[k], marks[k - 1]) << k;
  EXPECT_EQ(w.TrayIconIndex(), 0);  // five frames and round again
  ASSERT_EQ(pictures.size(), 5u);
  std::set<qint64> distinct;
  for (const auto& [frame, picture] : pictures) distinct.insert(picture);
  EXPECT_EQ(distinct.size(), 5u);
  EXPECT_EQ(pictures[4], rest);
  Engine->Alert().StopAlert();
  EXPECT_EQ(w.TrayIconIndex(), 4);
  EXPECT_EQ(Tray()->icon().cacheKey(), rest);
  Tick();
  EXPECT_FALSE(Part("Label1")->isVisible());
}

TEST_F(Face, TheTooltipSaysUntilWhenASnoozeRuns) {
  Time.SetWall(1797233400);  // 2026-12-14 07:30:00 UTC
  Engine->Alert().StartAlert({Occurrence("Wake")});
  ASSERT_TRUE(Engine->Snooze());
  EXPECT_EQ(Tray()->toolTip(),
            "Quorvane  Dawnrook\nNext: Wake (snoozed), Mon 07:40, in 10 min\nSnoozed until 07:40");
  // The clock's own hint names it too.
  EXPECT_EQ(Widget->toolTip(), "Next: Wake (snoozed), Mon 07:40, in 10 min");
  Time.Pass(600);
  Tick();
  EXPECT_EQ(Tray()->toolTip(), "Quorvane  Dawnrook");
  EXPECT_TRUE(Engine->Alert().Alerting());
}

}  // namespace
