// The rows of the alarm options on the Options page: how late an alarm may still ring, the
// snooze length, the desktop notification, and waking the computer for alarms with what it
// takes here. The dialog binds them to their settings.
#pragma once

#include <QObject>

#include "wake.h"

class QCheckBox;
class QLabel;
class QSpinBox;
class TOptionsPage;

// Its controls are rows of the Options page, which owns them.
class TAlarmOptions : public QObject {
 public:
  explicit TAlarmOptions(TOptionsPage* page);

  // What wakes the computer here, or why nothing can: said under the wake row. Where nothing
  // can, the row is off limits, unless it is on (so that it can be turned off).
  void ShowWake(const TWakeStatus& status);

  QSpinBox* LateLimitEdit = nullptr;
  QSpinBox* SnoozeEdit = nullptr;
  QCheckBox* NotifyBox = nullptr;
  QCheckBox* WakeBox = nullptr;
  QLabel* WakeHow = nullptr;

 private:
  void ShowWakeEnabled();

  TWakeStatus Wake;
};
