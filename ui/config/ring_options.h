// The rows of the Options page for how an alarm rings and what is said around it: a volume
// that rises, a notification ahead of each alarm, pending snoozes shown, an alarm that stops
// by itself when nobody answers, and countdowns kept across a restart. The dialog binds them
// to their settings; a field that means nothing while its option is off is greyed.
#pragma once

#include <QObject>

class QCheckBox;
class QComboBox;
class QSpinBox;
class TOptionsPage;

// Its controls are rows of the Options page, which owns them.
class TRingOptions : public QObject {
  Q_OBJECT

 public:
  explicit TRingOptions(TOptionsPage* page);

  QSpinBox* RiseEdit = nullptr;       // seconds; 0 shows "off"
  QSpinBox* RiseLevelEdit = nullptr;  // per cent
  QCheckBox* NotifyBeforeBox = nullptr;
  QSpinBox* NotifyBeforeEdit = nullptr;  // minutes
  QCheckBox* ShowSnoozesBox = nullptr;
  QSpinBox* StopAfterEdit = nullptr;  // minutes; 0 shows "never"
  QComboBox* StopThenList = nullptr;  // "then stop", "then snooze"
  QCheckBox* KeepCountdownsBox = nullptr;

 private:
  void ShowEnabled();
};
