// The face: what the clock shows, stepped by the tick. The hands and the digital time follow
// the minute, the quarter picture the second; the display flags are the settings' as they
// were copied at the start, when the dialog closed or from the menu's "Enable OSD".
#pragma once

#include <QObject>

#include <string>

#include "local_time.h"

struct TSettings;

struct TFace {
  int Hour = 0;  // the hands
  int Minute = 0;
  std::string TimeText = "00:00";
  bool TimeShown = false;
  int Quarter = 0;  // the quarter-minute picture
  bool QuarterShown = false;
  std::string DateText = "22";
  bool DateShown = false;
  std::string DayText = "FR";
  bool DayShown = false;
  bool AlarmMarkShown = false;  // "ALARM", blinking while an alert rings
  bool OsdEnabled = true;       // the menu's "Enable OSD" check
  int Translucency = 0;         // 0 opaque .. 255
  friend bool operator==(const TFace&, const TFace&) = default;
};

class TClockFace : public QObject {
  Q_OBJECT

 public:
  const TFace& Face() const { return Shown; }

  // One tick at local time now; true on the first tick of a new minute.
  bool Tick(const TSystemTime& now);
  // Takes the display flags and the translucency of the settings.
  void ApplyDisplay(const TSettings& s);
  // The menu's "Enable OSD": the display flags of s, all off when on is false.
  void SetOsdEnabled(bool on, const TSettings& s);
  // The alert's blink, and the tick's when nothing rings.
  void ToggleAlarmMark();
  void HideAlarmMark();
  // The next tick should come at once rather than when the face next changes.
  void RequestTick() { emit TickWanted(); }
  // Whether the face is on screen; hidden, only the minute changes what is seen of it.
  void SetOnScreen(bool on);
  // Every how many seconds what the face shows changes: 1 with the flashing seconds, 15 with
  // the quarter picture, else 60 (the hands, the digital time, the date).
  int ChangeStepSeconds() const;

 signals:
  void Changed();
  // A tick has run.
  void Ticked();
  void TickWanted();

 private:
  void CopyDisplayFlags(const TSettings& s, bool enabled);

  TFace Shown;
  unsigned LastHour = 99;
  unsigned LastMinute = 99;
  bool ShowTime = false;
  bool ShowDate = false;
  bool ShowDay = false;
  bool ShowSeconds = false;
  bool FlashSeconds = false;
  bool OnScreen = true;
};
