// The once-a-second tick: hands, labels, the second indicator and the display flags.
#include <QLabel>
#include <QTimer>

#include "clock_fixture.h"

namespace {

// qRgb sets full opacity, and QRgb values compare with their alpha, so a pixel must be opaque to
// equal either constant.
const QRgb kHand = qRgb(23, 35, 64);
const QRgb kWhite = qRgb(255, 255, 255);

class ClockTick : public ClockTest {
 protected:
  void SetUp() override { Create(); }
  QRgb HandPixel(int x, int y) { return Form->UpImage->Picture().pixel(x, y); }
  // Counts whatever is not pure white, in any colour, so it also sees marks that are not hand
  // pixels.
  int HandPixelCount() {
    const QImage& picture = Form->UpImage->Picture();
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) count += picture.pixel(x, y) != kWhite;
    return count;
  }
};

TEST_F(ClockTick, HandsEndWhereTheTableSays) {
  // Minute ends from the table; hour ends as the geometry gives them (its own table is
  // checked by the unit tests).
  struct TCase {
    int Hour, Minute;
    QPoint MinuteEnd;
  };
  // The ends are picture pixels around the centre (39, 38), with y growing downwards: minute 0
  // ends 28 above it at (39, 10), minute 15 ends 28 to its right at (67, 38).
  const TCase cases[] = {{0, 0, {39, 10}},  {3, 15, {67, 38}},  {6, 30, {39, 66}},
                         {9, 45, {11, 38}}, {10, 10, {64, 24}}, {13, 59, {36, 10}},
                         {4, 5, {53, 13}}};
  for (const TCase& c : cases) {
    TickAt(c.Hour, c.Minute, 0);
    const THandPoint h = HourHandEnd(c.Hour, c.Minute);
    const QPoint hourEnd(h.X, h.Y);
    SCOPED_TRACE(testing::Message() << c.Hour << ":" << c.Minute);
    EXPECT_EQ(HandPixel(39, 38), kHand);
    EXPECT_EQ(HandPixel(c.MinuteEnd.x(), c.MinuteEnd.y()), kHand);
    EXPECT_EQ(HandPixel(hourEnd.x(), hourEnd.y()), kHand);
    // Nothing else is drawn: every hand pixel lies close to one of the two segments.
    const QImage& picture = Form->UpImage->Picture();
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) {
        // White is background; whatever else is found must have the exact hand colour and then
        // pass the distance check.
        if (picture.pixel(x, y) == kWhite) continue;
        ASSERT_EQ(picture.pixel(x, y), kHand);
        // Distance from the pixel to the segment a-b. With a = (39, 38), b = (67, 38) and pixel
        // (53, 40), t is 14 * 28 / 784 = 0.5, the nearest point is (53, 38) and the distance 2,
        // which passes. The two ends must differ, or len2 would be zero.
        const auto distance = [x, y](QPoint a, QPoint b) {
          const double dx = b.x() - a.x(), dy = b.y() - a.y();
          const double len2 = dx * dx + dy * dy;
          // The clamp keeps the nearest point between the ends. Without it a hand drawn too long
          // would pass, as its extra pixels lie on the same straight line.
          const double t = std::clamp(((x - a.x()) * dx + (y - a.y()) * dy) / len2, 0.0, 1.0);
          return std::hypot(x - (a.x() + t * dx), y - (a.y() + t * dy));
        };
        const QPoint centre(39, 38);
        // The nearer hand counts, and 2.5 pixels leave room for the width of the stroke.
        ASSERT_LE(std::min(distance(centre, c.MinuteEnd), distance(centre, hourEnd)), 2.5)
            << x << "," << y;
      }
    }
  }
}

TEST_F(ClockTick, LabelsShowTimeDateAndWeekday) {
  // A one-digit day, to show that the date label pads it with a space to two characters.
  Clock.Set(2026, 12, 5, 7, 5, 30);  // a Saturday
  Tick();
  EXPECT_EQ(Form->TimeLabel->text(), "07:05");
  EXPECT_EQ(Form->DateLabel->text(), " 5");
  EXPECT_EQ(Form->DayLabel->text(), "SA");
  Clock.Set(2026, 12, 14, 23, 59, 0);
  Tick();
  EXPECT_EQ(Form->TimeLabel->text(), "23:59");
  EXPECT_EQ(Form->DateLabel->text(), "14");
  EXPECT_EQ(Form->DayLabel->text(), "MO");
  // The tick sets the timer to the next whole second.
  EXPECT_GE(Form->ClkTimer->interval(), 15);
  EXPECT_LE(Form->ClkTimer->interval(), 1015);
}

TEST_F(ClockTick, DisplayFlagsDecideWhatShows) {
  // Set after the form exists, so it is the tick that must apply the flags. One is on and the
  // others off, to show that they act separately.
  Form->ShowTime = false;
  Form->ShowDate = true;
  Form->ShowDay = false;
  Form->ShowSeconds = false;
  Tick();
  EXPECT_TRUE(Form->TimeLabel->isHidden());
  EXPECT_FALSE(Form->DateLabel->isHidden());
  EXPECT_TRUE(Form->DayLabel->isHidden());
  EXPECT_TRUE(Form->Image1->isHidden());
  EXPECT_TRUE(Form->Label1->isHidden());
}

TEST_F(ClockTick, SecondIndicatorShowsItsQuarter) {
  Form->ShowSeconds = true;
  // The quarter is the second divided by 15, rounded down: 14 gives 0, 15 gives 1, 44 gives 2, 59
  // gives 3. The last row goes back from 3 to 0.
  const std::pair<int, int> cases[] = {{14, 0}, {15, 1}, {44, 2}, {59, 3}, {0, 0}};
  for (const auto& [second, quarter] : cases) {
    TickAt(7, 30, second);
    EXPECT_FALSE(Form->Image1->isHidden());
    EXPECT_EQ(Form->LastQuarter, quarter);
    EXPECT_EQ(Form->Image1->pixmap().toImage(), Form->ImageList1[quarter].toImage()) << second;
  }
}

TEST_F(ClockTick, FlashingIndicatorIsSeenEveryOtherTick) {
  Form->ShowSeconds = true;
  Form->FlashSeconds = true;
  std::vector<bool> shown;
  for (int s = 0; s < 6; ++s) {
    TickAt(7, 30, s);
    shown.push_back(!Form->Image1->isHidden());
  }
  // Compares neighbours only, so it does not matter whether the first tick shows or hides the
  // indicator.
  for (size_t k = 1; k < shown.size(); ++k) EXPECT_NE(shown[k], shown[k - 1]) << k;
  // Switched off, it stays hidden whatever flashing says.
  Form->ShowSeconds = false;
  for (int s = 6; s < 9; ++s) {
    TickAt(7, 30, s);
    EXPECT_TRUE(Form->Image1->isHidden());
  }
  // Seconds 0 to 8 all lie in the first quarter.
  EXPECT_EQ(Form->LastQuarter, 0);
}

TEST_F(ClockTick, SameMinuteRedrawsNothingButAppliesFlags) {
  TickAt(7, 30, 10);
  Form->UpImage->Picture().setPixel(1, 1, qRgb(1, 2, 3));  // a mark a redraw would wipe
  Form->ShowTime = false;
  Form->ClkTimer->setInterval(1);  // the prompt tick
  TickAt(7, 30, 10);
  EXPECT_EQ(HandPixel(1, 1), qRgb(1, 2, 3));
  EXPECT_TRUE(Form->TimeLabel->isHidden());
  // The tick must set the timer anew even when the minute is unchanged, or it would go on firing
  // every millisecond.
  EXPECT_NE(Form->ClkTimer->interval(), 1);
}

TEST_F(ClockTick, ClockSetBackAnHourRedrawsTheHourHand) {
  TickAt(3, 0, 0);
  // At 3:00 the hour hand lies to the right through (54, 38), while the minute hand points up and
  // leaves that pixel alone.
  EXPECT_EQ(HandPixel(54, 38), kHand);
  // The minute is 0 both times, so a redraw decided by the minute alone would leave the old hour
  // hand in place.
  TickAt(2, 0, 1);
  EXPECT_EQ(HandPixel(54, 38), kWhite);
  const THandPoint two = HourHandEnd(2, 0);
  EXPECT_EQ(HandPixel(two.X, two.Y), kHand);
  EXPECT_EQ(Form->TimeLabel->text(), "02:00");
  EXPECT_GT(HandPixelCount(), 0);
}

}  // namespace
