// The settings of config.cfg: names, types and defaults, read and written in the
// program's order.
#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <variant>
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
  int32_t LateLimit = 30;       // minutes an alarm may ring late, 0..1440
  int32_t SnoozeMinutes = 10;   // 1..60
  bool Notify = true;           // desktop notifications
  bool WakeFromSleep = false;   // wake the machine for the next alarm (a laptop in a bag: off)
  int32_t RiseSeconds = 0;      // an alarm rises to full volume over this long; 0: full at once
  int32_t RiseStartLevel = 10;  // the level it starts at, per cent of full
  bool NotifyBefore = false;    // a notification ahead of each alarm, with a Skip action
  int32_t NotifyBeforeMinutes = 60;  // how long ahead
  bool ShowSnoozes = true;           // a notification while a snooze is pending, to dismiss it
  int32_t StopRingingAfter = 0;      // minutes an unanswered alarm rings; 0: until silenced
  int32_t StopRingingThen = 0;       // what then: 0 it stops, 1 it is snoozed
  bool KeepCountdowns = false;       // running countdowns go on across a restart
  friend bool operator==(const TSettings&, const TSettings&) = default;
};

// One row of the settings table: where the setting is stored, which member of TSettings holds
// it, and what the program can hold of it. A setting's default is its member's initializer.
// The alternatives follow the value types a profile file knows: Int, Bool, Text.
using TSettingMember =
    std::variant<int32_t TSettings::*, bool TSettings::*, std::string TSettings::*>;

struct TSettingDef {
  std::string_view Section;
  std::string_view Key;
  TSettingMember Member;
  bool Saved = true;  // false: the Position keys, which have writers of their own
  // Int: a value outside these bounds is clamped.
  int32_t Min = std::numeric_limits<int32_t>::min();
  int32_t Max = std::numeric_limits<int32_t>::max();
  // Int, a choice of a list of this many items: a value outside it means "none" (-1).
  int32_t Items = 0;
  // Int, a hot-key combination: held as its stored code re-encoded.
  bool HotKey = false;
  // Text: at most this many characters are held (-1: no limit).
  int32_t MaxLength = -1;
  // false: written only when it differs from its default, so that a file that never used
  // this option keeps its bytes through a save.
  bool WriteDefault = true;
};

// Every setting, in the order of a full save.
std::span<const TSettingDef> SettingTable();
// The row of a member; -1 for a member the table lacks.
int SettingRow(TSettingMember member);
const TSettingDef& SettingDef(TSettingMember member);

// What the program makes of text it holds: at most maxLength characters (-1: no limit), in
// valid UTF-8. The store supplies it (the same conversion its controls apply).
using TTextHold = std::string (*)(const std::string& text, int32_t maxLength);
// Brings one row's value, or every value and the alarm list, into what the program can hold.
void NormaliseSetting(TSettings& s, const TSettingDef& def, TTextHold text);
void NormaliseSettings(TSettings& s, TTextHold text);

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
