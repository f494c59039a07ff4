// Where the dialog's controls go: the form's places, grown with a large desktop font and
// mirrored for a right-to-left language.
#include <algorithm>
#include <array>
#include <cmath>

#include "tf_config.h"

// The forms' 11-pixel font sits beside a desktop font of 12 pixels (9 points). A desktop
// font chosen clearly larger (large text) makes the whole dialog as much larger, in quarter
// steps, so that its texts grow with the desktop's and keep fitting their places.
double DesktopFontScale(int desktopPixels) {
  const double scale = desktopPixels / 12.0;
  if (scale < 1.25) return 1.0;
  return std::min(2.5, std::round(scale * 4) / 4);
}

std::array<QWidget*, 10> TF_Config::FixedContainers() {
  // The widgets whose children the form places by hand (no layout).
  return {this,      TabSheet1, TabSheet2, TabSheet3, GroupBox1,
          GroupBox2, GroupBox3, GroupBox4, GroupBox5, GroupBox6};
}

void TF_Config::ScaleDesignedPlaces() {
  for (QWidget* parent : FixedContainers())
    for (QWidget* child : parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
      if (!child->isWindow()) {
        const QRect r = child->geometry();
        child->setGeometry(Scaled(r.x()), Scaled(r.y()), Scaled(r.width()), Scaled(r.height()));
      }
}

void TF_Config::PlaceForDirection() {
  // The controls have fixed places, which no layout mirrors: a right-to-left language gets
  // each one at the same distance from its parent's right edge as it has from the left.
  if (DesignedLefts.empty()) {
    for (QWidget* parent : FixedContainers())
      for (QWidget* child : parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!child->isWindow() && child != PageControl1)
          DesignedLefts.emplace_back(child, child->x());
  }
  const bool mirrored = isRightToLeft();
  if (!mirrored && !Mirrored) return;
  const auto leftOf = [this](const QWidget* w) {
    for (const auto& [control, left] : DesignedLefts)
      if (control == w) return left;
    return 0;
  };
  for (const auto& [control, left] : DesignedLefts) {
    const int width = control->parentWidget()->width();
    control->move(mirrored ? width - left - control->width() : left, control->y());
  }
  // A time reads left to right in any language: the arrows stay under the digits they set.
  const std::pair<QLabel*, std::array<QPushButton*, 6>> arrows[] = {
      {Time1, {Button6, Button7, Button8, Button9, Button10, Button11}},
      {Time2, {Button14, Button15, Button16, Button17, Button18, Button19}}};
  for (const auto& [display, buttons] : arrows)
    for (QPushButton* arrow : buttons)
      arrow->move(display->x() + leftOf(arrow) - leftOf(display), arrow->y());
  Mirrored = mirrored;
}

void TF_Config::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LayoutDirectionChange) PlaceForDirection();
  QDialog::changeEvent(event);
}
