// The settings of config.cfg: names, types and defaults, read and written in the
// program's order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TProfileFile;

struct TAlarmEntry {
  std::string Name = "Unnamed";
  std::string Time = "00:00";
  std::string DaysText;
  std::string DayMask = "0000000";
  bool Enabled = true;
  friend bool operator==(const TAlarmEntry&, const TAlarmEntry&) = default;
};

// A member's initializer is the setting's default, for a key the file lacks.
struct TSettings {
  int32_t PositionLeft = 100;
  int32_t PositionTop = 20;
  bool PositionVisible = true;
  bool OsdEnable = true;
  bool OsdShowDigitalTime = true;
  bool OsdSeconds = false;
  bool OsdDayOfDate = true;
  bool OsdDayOfWeek = true;
  bool OsdFlashSI = false;
  int32_t HotKey = 0;
  int32_t Translucency = 0;
  bool AlarmUseSoundCard = true;
  bool AlarmUsePCSpeaker = true;
  int32_t AlarmSCmode = 2;
  int32_t AlarmPCmode = 4;
  std::string AlarmExternalFile;
  int32_t SignalInterval = 9;
  bool SignalUseSoundCard = true;
  bool SignalUsePCSpeaker = true;
  int32_t SignalSCmode = 2;
  int32_t SignalPCmode = 5;
  std::string SignalExternalFile;
  std::vector<TAlarmEntry> Alarms;
  // [Options]: the program's own settings.
  int32_t LateLimit = 30;      // minutes an alarm may ring late, 0..1440
  int32_t SnoozeMinutes = 10;  // 1..60
  bool Notify = true;          // desktop notifications
  friend bool operator==(const TSettings&, const TSettings&) = default;
};

std::string ConfigPath(const std::string& exeDir);  // exeDir + "config.cfg"
std::string BuildDaysText(std::string_view mask);

// Every setting, the Position keys and the alarm list included (DaysText rebuilt).
TSettings ReadSettings(const TProfileFile& file);
// The full save: every setting but the three Position keys, then the alarm section
// erased and written anew. Does not touch the disk.
void WriteSettings(TProfileFile& file, const TSettings& settings);

// The position writers: each reads the file, changes its keys and replaces it at once.
bool WritePosition(const std::string& path, int32_t left, int32_t top, std::string* error);
bool WriteVisible(const std::string& path, bool visible, std::string* error);
