// The rows of the alarm options on the Options page: how late an alarm may still ring, the
// snooze length and the desktop notification. The dialog binds them to their settings.
#pragma once

#include <QObject>

class QCheckBox;
class QSpinBox;
class TOptionsPage;

// Its controls are rows of the Options page, which owns them.
class TAlarmOptions : public QObject {
 public:
  explicit TAlarmOptions(TOptionsPage* page);

  QSpinBox* LateLimitEdit = nullptr;
  QSpinBox* SnoozeEdit = nullptr;
  QCheckBox* NotifyBox = nullptr;
};
