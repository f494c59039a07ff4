#include "settings.h"

#include <algorithm>
#include <array>
#include <limits>
#include <variant>

#include "gen_func.h"
#include "profile_file.h"

namespace {

constexpr bool kOwnWriter = false;             // the Position keys have writers of their own
constexpr int32_t kLineEditMaxLength = 32767;  // a one-line text field's limit

constexpr std::string_view kOptions = "Options";
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// An option that a file lacks until the user sets it.
constexpr TSettingDef WhenSet(TSettingDef def) {
  def.WriteDefault = false;
  return def;
}

// Every plain setting, in the order of a full save.
constexpr std::array kSettings = {
    TSettingDef{"OSD", "Enable", &TSettings::OsdEnable},
    TSettingDef{"OSD", "ShowDigitalTime", &TSettings::OsdShowDigitalTime},
    TSettingDef{"OSD", "Seconds", &TSettings::OsdSeconds},
    TSettingDef{"OSD", "DayOfDate", &TSettings::OsdDayOfDate},
    TSettingDef{"OSD", "DayOfWeek", &TSettings::OsdDayOfWeek},
    TSettingDef{"OSD", "FlashSI", &TSettings::OsdFlashSI},
    TSettingDef{"Additional", "HotKey", &TSettings::HotKey, true, kMin, kMax, 0, true},
    TSettingDef{"Additional", "Translucency", &TSettings::Translucency, true, 0, 255},
    TSettingDef{"Signal", "UseSoundCard", &TSettings::SignalUseSoundCard},
    TSettingDef{"Signal", "UsePCSpeaker", &TSettings::SignalUsePCSpeaker},
    TSettingDef{"Signal", "SCmode", &TSettings::SignalSCmode, true, kMin, kMax, 5},
    TSettingDef{"Signal", "PCmode", &TSettings::SignalPCmode, true, kMin, kMax, 6},
    TSettingDef{"Signal", "ExternalFile", &TSettings::SignalExternalFile, true, kMin, kMax, 0,
                false, kLineEditMaxLength},
    TSettingDef{"Signal", "Interval", &TSettings::SignalInterval, true, kMin, kMax, 10},
    TSettingDef{"Alarm", "UseSoundCard", &TSettings::AlarmUseSoundCard},
    TSettingDef{"Alarm", "UsePCSpeaker", &TSettings::AlarmUsePCSpeaker},
    TSettingDef{"Alarm", "SCmode", &TSettings::AlarmSCmode, true, kMin, kMax, 5},
    TSettingDef{"Alarm", "PCmode", &TSettings::AlarmPCmode, true, kMin, kMax, 12},
    TSettingDef{"Alarm", "ExternalFile", &TSettings::AlarmExternalFile, true, kMin, kMax, 0, false,
                kLineEditMaxLength},
    TSettingDef{"Position", "Left", &TSettings::PositionLeft, kOwnWriter},
    TSettingDef{"Position", "Top", &TSettings::PositionTop, kOwnWriter},
    TSettingDef{"Position", "Visible", &TSettings::PositionVisible, kOwnWriter},
    // The program's own options; written after the alarm list (see WriteSettings).
    TSettingDef{kOptions, "LateLimit", &TSettings::LateLimit, true, 0, 1440},
    TSettingDef{kOptions, "SnoozeMinutes", &TSettings::SnoozeMinutes, true, 1, 60},
    TSettingDef{kOptions, "Notify", &TSettings::Notify},
    TSettingDef{kOptions, "WakeFromSleep", &TSettings::WakeFromSleep},
    WhenSet({kOptions, "RiseSeconds", &TSettings::RiseSeconds, true, 0, 600}),
    WhenSet({kOptions, "RiseStartLevel", &TSettings::RiseStartLevel, true, 0, 100}),
    WhenSet({kOptions, "NotifyBefore", &TSettings::NotifyBefore}),
    WhenSet({kOptions, "NotifyBeforeMinutes", &TSettings::NotifyBeforeMinutes, true, 1, 1440}),
    WhenSet({kOptions, "ShowSnoozes", &TSettings::ShowSnoozes}),
    WhenSet({kOptions, "StopRingingAfter", &TSettings::StopRingingAfter, true, 0, 240}),
    WhenSet({kOptions, "StopRingingThen", &TSettings::StopRingingThen, true, kMin, kMax, 2}),
    WhenSet({kOptions, "KeepCountdowns", &TSettings::KeepCountdowns}),
};

constexpr bool TableIsValid() {
  for (const TSettingDef& def : kSettings) {
    if (def.Section.empty() || def.Key.empty() || def.Min > def.Max) return false;
    // Bounds mean something for Int settings only.
    const bool bounded = def.Min != std::numeric_limits<int32_t>::min() ||
                         def.Max != std::numeric_limits<int32_t>::max();
    if ((bounded || def.Items > 0 || def.HotKey) && def.Member.index() != 0) return false;
    if (def.MaxLength >= 0 && def.Member.index() != 2) return false;
    // Only the program's own options may be left out of the file.
    if (!def.WriteDefault && def.Section != kOptions) return false;
  }
  for (size_t i = 0; i < kSettings.size(); ++i) {
    for (size_t j = i + 1; j < kSettings.size(); ++j) {
      if (kSettings[i].Section == kSettings[j].Section && kSettings[i].Key == kSettings[j].Key) {
        return false;
      }
      if (kSettings[i].Member == kSettings[j].Member) return false;
    }
  }
  return true;
}
static_assert(TableIsValid(), "setting names and members unique, each rule on its own type");

constexpr std::string_view kAlarms = "Alarms";
constexpr std::array<std::string_view, 4> kAlarmKeys = {"Caption", "Time", "DOF", "Enabled"};
// Alarms that no key backs (gaps below a numbered key) are made up from defaults; this
// bounds how many a damaged file can ask for. Alarms that have keys are never limited.
constexpr size_t kMaxMadeUpAlarms = 10000;

int32_t ReadValue(const TProfileFile& file, const TSettingDef& def, int32_t fallback) {
  const int32_t value = file.ReadInteger(std::string(def.Section), std::string(def.Key), fallback);
  return std::clamp(value, def.Min, def.Max);
}
bool ReadValue(const TProfileFile& file, const TSettingDef& def, bool fallback) {
  return file.ReadBool(std::string(def.Section), std::string(def.Key), fallback);
}
std::string ReadValue(const TProfileFile& file, const TSettingDef& def,
                      const std::string& fallback) {
  return file.ReadString(std::string(def.Section), std::string(def.Key), fallback);
}

void WriteValue(TProfileFile& file, const TSettingDef& def, int32_t value) {
  file.WriteInteger(std::string(def.Section), std::string(def.Key), value);
}
void WriteValue(TProfileFile& file, const TSettingDef& def, bool value) {
  file.WriteBool(std::string(def.Section), std::string(def.Key), value);
}
void WriteValue(TProfileFile& file, const TSettingDef& def, const std::string& value) {
  file.WriteString(std::string(def.Section), std::string(def.Key), value);
}

void ReadSetting(const TProfileFile& file, const TSettingDef& def, TSettings& s) {
  static const TSettings kDefaults;
  std::visit([&](auto member) { s.*member = ReadValue(file, def, kDefaults.*member); }, def.Member);
}

void WriteSetting(TProfileFile& file, const TSettingDef& def, const TSettings& s) {
  std::visit([&](auto member) { WriteValue(file, def, s.*member); }, def.Member);
}

bool AtDefault(const TSettingDef& def, const TSettings& s) {
  static const TSettings kDefaults;
  return std::visit([&](auto member) { return s.*member == kDefaults.*member; }, def.Member);
}

// Whether a full save leaves the row out of the file (and takes out a key already there).
bool LeftOut(const TSettingDef& def, const TSettings& s) {
  return !def.WriteDefault && AtDefault(def, s);
}

bool SameName(std::string_view a, std::string_view b) {
  const auto lower = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return lower(x) == lower(y); });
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
  // No day ticked: the alarm rings once and then switches itself off.
  return text.empty() ? "once" : text;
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
    a.Name = file.ReadString(section, AlarmKey(i, kAlarmKeys[0]), a.Name);
    a.Time = file.ReadString(section, AlarmKey(i, kAlarmKeys[1]), a.Time);
    a.DayMask = file.ReadString(section, AlarmKey(i, kAlarmKeys[2]), a.DayMask);
    a.Enabled = file.ReadBool(section, AlarmKey(i, kAlarmKeys[3]), a.Enabled);
    a.DaysText = BuildDaysText(a.DayMask);
    s.Alarms.push_back(std::move(a));
  }
  return s;
}

void WriteSettings(TProfileFile& file, const TSettings& settings) {
  for (const TSettingDef& def : kSettings) {
    if (def.Saved && def.Section != kOptions) WriteSetting(file, def, settings);
  }
  // [Alarms] is written anew at the end, so that the keys of deleted alarms go. [Options]
  // follows it, with any keys this version does not know, so that a second save of the same
  // settings gives the same file.
  const std::string options(kOptions);
  std::vector<std::pair<std::string, std::string>> otherOptions;
  for (const std::string& key : file.KeyNames(options)) {
    const bool out = std::any_of(kSettings.begin(), kSettings.end(), [&](const TSettingDef& def) {
      return def.Section == kOptions && SameName(def.Key, key) && LeftOut(def, settings);
    });
    if (!out) otherOptions.emplace_back(key, file.ReadString(options, key, ""));
  }
  file.EraseSection(options);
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
  // Last, so that a file the forms wrote keeps its own order before them.
  for (const auto& [key, value] : otherOptions) file.WriteString(options, key, value);
  for (const TSettingDef& def : kSettings) {
    if (def.Section == kOptions && !LeftOut(def, settings)) WriteSetting(file, def, settings);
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

std::span<const TSettingDef> SettingTable() {
  return kSettings;
}

int SettingRow(TSettingMember member) {
  for (size_t i = 0; i < kSettings.size(); ++i)
    if (kSettings[i].Member == member) return static_cast<int>(i);
  return -1;
}

const TSettingDef& SettingDef(TSettingMember member) {
  const int row = SettingRow(member);
  // Every member of TSettings but the alarm list has a row (checked by the tests).
  return kSettings[static_cast<size_t>(row < 0 ? 0 : row)];
}

namespace {

void Normalise(TSettings& s, const TSettingDef& def, int32_t TSettings::*member, TTextHold) {
  int32_t& v = s.*member;
  v = std::clamp(v, def.Min, def.Max);
  if (def.Items > 0 && (v < 0 || v >= def.Items)) v = -1;
  if (def.HotKey) v = EncodeHotKey(DecodeHotKey(v));
}
void Normalise(TSettings&, const TSettingDef&, bool TSettings::*, TTextHold) {}
void Normalise(TSettings& s, const TSettingDef& def, std::string TSettings::*member,
               TTextHold text) {
  s.*member = text(s.*member, def.MaxLength);
}

}  // namespace

void NormaliseSetting(TSettings& s, const TSettingDef& def, TTextHold text) {
  std::visit([&](auto member) { Normalise(s, def, member, text); }, def.Member);
}

void NormaliseSettings(TSettings& s, TTextHold text) {
  for (const TSettingDef& def : kSettings) NormaliseSetting(s, def, text);
  for (TAlarmEntry& alarm : s.Alarms) {
    alarm.DaysText = text(BuildDaysText(alarm.DayMask), -1);
    alarm.Name = text(alarm.Name, -1);
    alarm.Time = text(alarm.Time, -1);
    alarm.DayMask = text(alarm.DayMask, -1);
  }
}
