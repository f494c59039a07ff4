#include "clock_face.h"

#include "clock_logic.h"
#include "gen_func.h"
#include "settings.h"

bool TClockFace::Tick(const TSystemTime& now) {
  const auto hour = static_cast<unsigned>(now.wHour);
  const auto minute = static_cast<unsigned>(now.wMinute);
  const bool newMinute = hour != LastHour || minute != LastMinute;
  if (newMinute) {
    Shown.Hour = now.wHour;
    Shown.Minute = now.wMinute;
    Shown.TimeText = PadNumber(now.wHour, 2, '0') + ":" + PadNumber(now.wMinute, 2, '0');
  }
  Shown.TimeShown = ShowTime;
  if (ShowSeconds) {
    Shown.QuarterShown = FlashSeconds ? !Shown.QuarterShown : true;
    Shown.Quarter = QuarterOfSecond(now.wSecond);
  } else {
    Shown.QuarterShown = false;
  }
  Shown.DateText = PadNumber(now.wDay, 2, ' ');
  Shown.DateShown = ShowDate;
  Shown.DayText = WeekdayName(now.wDayOfWeek);
  Shown.DayShown = ShowDay;
  LastHour = hour;
  LastMinute = minute;
  emit Changed();
  emit Ticked();
  return newMinute;
}

void TClockFace::CopyDisplayFlags(const TSettings& s, bool enabled) {
  ShowTime = enabled && s.OsdShowDigitalTime;
  ShowDate = enabled && s.OsdDayOfDate;
  ShowDay = enabled && s.OsdDayOfWeek;
  ShowSeconds = enabled && s.OsdSeconds;
  FlashSeconds = enabled && s.OsdFlashSI;
}

void TClockFace::ApplyDisplay(const TSettings& s) {
  CopyDisplayFlags(s, s.OsdEnable);
  Shown.OsdEnabled = s.OsdEnable;
  Shown.Translucency = s.Translucency;
  emit Changed();
}

void TClockFace::SetOsdEnabled(bool on, const TSettings& s) {
  CopyDisplayFlags(s, on);
  Shown.OsdEnabled = on;
  emit Changed();
}

void TClockFace::SetOnScreen(bool on) {
  if (OnScreen == on) return;
  OnScreen = on;
  // Shown again: the seconds picture is brought up to date at once.
  if (on) RequestTick();
}

int TClockFace::ChangeStepSeconds() const {
  if (!OnScreen || !ShowSeconds) return 60;
  return FlashSeconds ? 1 : 15;
}

void TClockFace::ToggleAlarmMark() {
  Shown.AlarmMarkShown = !Shown.AlarmMarkShown;
  emit Changed();
}

void TClockFace::HideAlarmMark() {
  if (!Shown.AlarmMarkShown) return;
  Shown.AlarmMarkShown = false;
  emit Changed();
}
