// The controls of the alarm options: how late an alarm may still ring, the snooze length and
// the desktop notification. They hold the live values, as the dialog's other controls do.
#pragma once

#include <QWidget>

class QCheckBox;
class QSpinBox;
class QTabWidget;
struct TSettings;

class TAlarmOptions : public QWidget {
  Q_OBJECT

 public:
  explicit TAlarmOptions(QWidget* parent = nullptr);

  QSpinBox* LateLimitEdit = nullptr;
  QSpinBox* SnoozeEdit = nullptr;
  QCheckBox* NotifyBox = nullptr;

  int LateLimit() const;
  int SnoozeMinutes() const;
  bool Notify() const;
  void Load(const TSettings& s);
  void Save(TSettings& s) const;
};

// Adds the options as a last page "Options" of the dialog's page control.
TAlarmOptions* AddAlarmOptionsPage(QTabWidget* pages);
