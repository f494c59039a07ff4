// The one live copy of the settings. Loading brings every value into what the program can
// hold, once; a change goes through Set, which tells the observers; saving writes config.cfg
// atomically. The clock and the dialog only show what is here.
#pragma once

#include <QObject>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "settings.h"

class TSettingsStore : public QObject {
  Q_OBJECT

 public:
  // path: config.cfg; beforeWrite runs before each write (the desktop layer makes the
  // folder it owns there).
  explicit TSettingsStore(std::string path, std::function<void()> beforeWrite = {},
                          QObject* parent = nullptr);

  // What each setting is now.
  const TSettings& Settings() const { return Live; }
  const std::string& Path() const { return FilePath; }

  // Reads config.cfg (a missing file gives the defaults).
  void Load();
  // Why config.cfg, though there, could not be read at the last load (a pipe, a folder, no
  // permission), naming it; empty when it was read or is missing. The settings are then the
  // defaults, and a save will not write over it.
  const std::string& LoadProblem() const { return Problem; }
  // Replaces every setting, as a load would hold them; tells the observers of each change.
  void Replace(TSettings settings);

  // Changes one setting; the value is held as the program holds it (clamped, a list's
  // choice, text cut). Observers hear of a real change only.
  void Set(int32_t TSettings::*member, int32_t value);
  void Set(bool TSettings::*member, bool value);
  void Set(std::string TSettings::*member, const std::string& value);
  void SetAlarms(std::vector<TAlarmEntry> alarms);

  // The full save (every setting but the Position keys). On failure the old file stays
  // whole and error receives the reason.
  bool Save(std::string* error = nullptr);
  // The Position keys, each writer on its own.
  bool SavePosition(int32_t left, int32_t top, std::string* error = nullptr);
  bool SaveVisible(bool visible, std::string* error = nullptr);

  // Text as a one-line field holds it: at most maxLength UTF-16 units, broken UTF-8
  // replaced (-1: no limit).
  static std::string HoldText(const std::string& text, int32_t maxLength);
  // The settings as the program holds them.
  static TSettings Held(TSettings settings);

 signals:
  // row: the setting's row of SettingTable(); kAlarmsRow for the alarm list.
  void Changed(int row);

 public:
  static constexpr int kAlarmsRow = -1;

 private:
  template <typename T>
  void SetMember(T TSettings::*member, T value);
  std::string WritablePath() const;

  std::string FilePath;
  std::string Problem;
  std::function<void()> BeforeWrite;
  TSettings Live;
};
