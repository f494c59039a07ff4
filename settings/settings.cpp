#include "settings.h"

#include <algorithm>
#include <array>
#include <variant>

#include "gen_func.h"
#include "profile_file.h"

namespace {

enum class TSettingType { Int, Bool, Text };

// The alternatives of both variants follow TSettingType.
using TSettingMember =
    std::variant<int32_t TSettings::*, bool TSettings::*, std::string TSettings::*>;
using TSettingDefault = std::variant<int32_t, bool, std::string_view>;

struct TSettingDef {
  std::string_view Section;
  std::string_view Key;
  TSettingType Type;
  TSettingDefault Default;
  TSettingMember Member;
  bool Saved;  // the Position keys have writers of their own
};

using enum TSettingType;

// Every plain setting, in the order of a full save.
constexpr std::array kSettings = {
    TSettingDef{"OSD", "Enable", Bool, true, &TSettings::OsdEnable, true},
    TSettingDef{"OSD", "ShowDigitalTime", Bool, true, &TSettings::OsdShowDigitalTime, true},
    TSettingDef{"OSD", "Seconds", Bool, false, &TSettings::OsdSeconds, true},
    TSettingDef{"OSD", "DayOfDate", Bool, true, &TSettings::OsdDayOfDate, true},
    TSettingDef{"OSD", "DayOfWeek", Bool, true, &TSettings::OsdDayOfWeek, true},
    TSettingDef{"OSD", "FlashSI", Bool, false, &TSettings::OsdFlashSI, true},
    TSettingDef{"Additional", "HotKey", Int, 0, &TSettings::HotKey, true},
    TSettingDef{"Additional", "Translucency", Int, 0, &TSettings::Translucency, true},
    TSettingDef{"Signal", "UseSoundCard", Bool, true, &TSettings::SignalUseSoundCard, true},
    TSettingDef{"Signal", "UsePCSpeaker", Bool, true, &TSettings::SignalUsePCSpeaker, true},
    TSettingDef{"Signal", "SCmode", Int, 2, &TSettings::SignalSCmode, true},
    TSettingDef{"Signal", "PCmode", Int, 5, &TSettings::SignalPCmode, true},
    TSettingDef{"Signal", "ExternalFile", Text, "", &TSettings::SignalExternalFile, true},
    TSettingDef{"Signal", "Interval", Int, 9, &TSettings::SignalInterval, true},
    TSettingDef{"Alarm", "UseSoundCard", Bool, true, &TSettings::AlarmUseSoundCard, true},
    TSettingDef{"Alarm", "UsePCSpeaker", Bool, true, &TSettings::AlarmUsePCSpeaker, true},
    TSettingDef{"Alarm", "SCmode", Int, 2, &TSettings::AlarmSCmode, true},
    TSettingDef{"Alarm", "PCmode", Int, 4, &TSettings::AlarmPCmode, true},
    TSettingDef{"Alarm", "ExternalFile", Text, "", &TSettings::AlarmExternalFile, true},
    TSettingDef{"Position", "Left", Int, 100, &TSettings::PositionLeft, false},
    TSettingDef{"Position", "Top", Int, 20, &TSettings::PositionTop, false},
    TSettingDef{"Position", "Visible", Bool, true, &TSettings::PositionVisible, false},
};

constexpr bool TableIsValid() {
  for (const TSettingDef& def : kSettings) {
    const auto type = static_cast<size_t>(def.Type);
    if (def.Default.index() != type || def.Member.index() != type) return false;
    if (def.Section.empty() || def.Key.empty()) return false;
  }
  for (size_t i = 0; i < kSettings.size(); ++i) {
    for (size_t j = i + 1; j < kSettings.size(); ++j) {
      if (kSettings[i].Section == kSettings[j].Section && kSettings[i].Key == kSettings[j].Key) {
        return false;
      }
    }
  }
  return true;
}
static_assert(TableIsValid(), "a setting's type, default and member must agree, names unique");

constexpr std::string_view kAlarms = "Alarms";
constexpr std::array<std::string_view, 4> kAlarmKeys = {"Caption", "Time", "DOF", "Enabled"};
// Alarms that no key backs (gaps below a numbered key) are made up from defaults; this
// bounds how many a damaged file can ask for. Alarms that have keys are never limited.
constexpr size_t kMaxMadeUpAlarms = 10000;

void ReadSetting(const TProfileFile& file, const TSettingDef& def, TSettings& s) {
  const std::string section(def.Section);
  const std::string key(def.Key);
  switch (def.Type) {
    case Int:
      s.*std::get<0>(def.Member) = file.ReadInteger(section, key, std::get<0>(def.Default));
      break;
    case Bool:
      s.*std::get<1>(def.Member) = file.ReadBool(section, key, std::get<1>(def.Default));
      break;
    case Text:
      s.*std::get<2>(def.Member) =
          file.ReadString(section, key, std::string(std::get<2>(def.Default)));
      break;
  }
}

void WriteSetting(TProfileFile& file, const TSettingDef& def, const TSettings& s) {
  const std::string section(def.Section);
  const std::string key(def.Key);
  switch (def.Type) {
    case Int:
      file.WriteInteger(section, key, s.*std::get<0>(def.Member));
      break;
    case Bool:
      file.WriteBool(section, key, s.*std::get<1>(def.Member));
      break;
    case Text:
      file.WriteString(section, key, s.*std::get<2>(def.Member));
      break;
  }
}

// The number n of an alarm key "n" + Caption/Time/DOF/Enabled, written as the program writes
// it (no sign, no leading zero); -1 for any other key.
int32_t AlarmNumber(std::string_view key) {
  size_t digits = 0;
  while (digits < key.size() && key[digits] >= '0' && key[digits] <= '9') ++digits;
  if (digits == 0 || digits > 9 || (digits > 1 && key[0] == '0')) return -1;
  std::string word(key.substr(digits));
  for (char& c : word) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (word != "caption" && word != "time" && word != "dof" && word != "enabled") return -1;
  return std::stoi(std::string(key.substr(0, digits)));
}

// How many alarms to load. Alarms.Count is taken as it stands while the section could hold
// that many alarms: up to the number of its keys, or up to the highest alarm that has a key
// (so that no stored alarm is dropped) unless that would make up more than kMaxMadeUpAlarms
// alarms from nothing. Alarms beyond that would carry nothing but defaults; a negative count
// loads none.
int32_t AlarmsToLoad(const TProfileFile& file) {
  const int32_t count = file.ReadInteger(std::string(kAlarms), "Count", 0);
  if (count <= 0) return 0;
  const std::vector<std::string> keys = file.KeyNames(std::string(kAlarms));
  size_t room = keys.size();
  for (const std::string& key : keys) {
    const int32_t n = AlarmNumber(key);
    if (n >= 0 && static_cast<size_t>(n) < keys.size() + kMaxMadeUpAlarms)
      room = std::max(room, static_cast<size_t>(n) + 1);
  }
  return static_cast<int32_t>(std::min(static_cast<size_t>(count), room));
}

std::string AlarmKey(size_t n, std::string_view word) {
  return std::to_string(n) + std::string(word);
}

}  // namespace

std::string ConfigPath(const std::string& exeDir) {
  return exeDir + "config.cfg";
}

std::string BuildDaysText(std::string_view mask) {
  static constexpr std::array<std::string_view, 7> kDays = {"SU ", "MO ", "TU ", "WE ",
                                                            "TH ", "FR ", "SA "};
  std::string text;
  for (size_t i = 0; i < kDays.size(); ++i) {
    if (Utf8CharAt(mask, i) == "1") text += kDays[i];
  }
  return text;
}

TSettings ReadSettings(const TProfileFile& file) {
  TSettings s;
  for (const TSettingDef& def : kSettings) ReadSetting(file, def, s);
  const std::string section(kAlarms);
  const int32_t count = AlarmsToLoad(file);
  s.Alarms.reserve(static_cast<size_t>(count));
  for (int32_t n = 0; n < count; ++n) {
    const auto i = static_cast<size_t>(n);
    TAlarmEntry a;
    a.Name = file.ReadString(section, AlarmKey(i, kAlarmKeys[0]), "Unnamed");
    a.Time = file.ReadString(section, AlarmKey(i, kAlarmKeys[1]), "00:00");
    a.DayMask = file.ReadString(section, AlarmKey(i, kAlarmKeys[2]), "0000000");
    a.Enabled = file.ReadBool(section, AlarmKey(i, kAlarmKeys[3]), true);
    a.DaysText = BuildDaysText(a.DayMask);
    s.Alarms.push_back(std::move(a));
  }
  return s;
}

void WriteSettings(TProfileFile& file, const TSettings& settings) {
  for (const TSettingDef& def : kSettings) {
    if (def.Saved) WriteSetting(file, def, settings);
  }
  // Written anew, so that the keys of deleted alarms go.
  const std::string section(kAlarms);
  file.EraseSection(section);
  file.WriteInteger(section, "Count", static_cast<int32_t>(settings.Alarms.size()));
  for (size_t n = 0; n < settings.Alarms.size(); ++n) {
    const TAlarmEntry& a = settings.Alarms[n];
    file.WriteString(section, AlarmKey(n, kAlarmKeys[0]), a.Name);
    file.WriteString(section, AlarmKey(n, kAlarmKeys[1]), a.Time);
    file.WriteString(section, AlarmKey(n, kAlarmKeys[2]), a.DayMask);
    file.WriteBool(section, AlarmKey(n, kAlarmKeys[3]), a.Enabled);
  }
}

bool WritePosition(const std::string& path, int32_t left, int32_t top, std::string* error) {
  TProfileFile file(path);
  file.WriteInteger("Position", "Left", left);
  file.WriteInteger("Position", "Top", top);
  return file.UpdateFile(error);
}

bool WriteVisible(const std::string& path, bool visible, std::string* error) {
  TProfileFile file(path);
  file.WriteBool("Position", "Visible", visible);
  return file.UpdateFile(error);
}
