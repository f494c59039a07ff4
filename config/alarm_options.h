// The controls of the alarm options: how late an alarm may still ring, the snooze length and
// the desktop notification. They hold the live values, as the dialog's other controls do.
#pragma once

#include <QObject>

class QCheckBox;
class QSpinBox;
class TOptionsPage;
struct TSettings;

// Its controls are rows of the Options page, which owns them.
class TAlarmOptions : public QObject {
 public:
  explicit TAlarmOptions(TOptionsPage* page);

  QSpinBox* LateLimitEdit = nullptr;
  QSpinBox* SnoozeEdit = nullptr;
  QCheckBox* NotifyBox = nullptr;

  int LateLimit() const;
  int SnoozeMinutes() const;
  bool Notify() const;
  void Load(const TSettings& s);
  void Save(TSettings& s) const;
};
