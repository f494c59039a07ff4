/*
 * Holds the live settings and tells observers when one changes. New values are normalised before
 * they are compared with Live, so Changed fires only when the held value differs. Load swaps in a
 * whole set, Set and SetAlarms change one part, and each save takes its path from WritablePath,
 * which runs BeforeWrite first.
 */
#include "settings_store.h"

#include <QString>

#include "profile_file.h"

TSettingsStore::TSettingsStore(std::string path, std::function<void()> beforeWrite, QObject* parent)
    : QObject(parent), FilePath(std::move(path)), BeforeWrite(std::move(beforeWrite)) {
  setObjectName(QStringLiteral("SettingsStore"));
}

std::string TSettingsStore::HoldText(const std::string& text, int32_t maxLength) {
  QString held = QString::fromStdString(text);
  // QString counts UTF-16 units, so the limit is applied here rather than to the bytes: with 3,
  // "alarm" becomes "ala".
  if (maxLength >= 0) held.truncate(maxLength);
  return held.toStdString();
}

TSettings TSettingsStore::Held(TSettings settings) {
  NormaliseSettings(settings, &TSettingsStore::HoldText);
  return settings;
}

void TSettingsStore::Load() {
  TProfileFile::RemoveStaleTemporaries(FilePath);
  const TProfileFile file(FilePath);
  Problem = file.LoadProblem();
  Replace(ReadSettings(file));
}

void TSettingsStore::Replace(TSettings settings) {
  settings = Held(std::move(settings));
  const TSettings old = Live;
  // Live is complete before the first signal, so an observer told of one row can already read the
  // new values of the others.
  Live = std::move(settings);
  const auto table = SettingTable();
  for (size_t row = 0; row < table.size(); ++row) {
    const bool same =
        std::visit([&](auto member) { return old.*member == Live.*member; }, table[row].Member);
    if (!same) emit Changed(static_cast<int>(row));
  }
  if (old.Alarms != Live.Alarms) emit Changed(kAlarmsRow);
}

template <typename T>
void TSettingsStore::SetMember(T TSettings::*member, T value) {
  TSettings next = Live;
  next.*member = std::move(value);
  // Normalising a copy first means that an out-of-range value clamped back to the current one
  // changes nothing and signals nothing.
  NormaliseSetting(next, SettingDef(member), &TSettingsStore::HoldText);
  if (next.*member == Live.*member) return;
  Live.*member = std::move(next.*member);
  emit Changed(SettingRow(member));
}

void TSettingsStore::Set(int32_t TSettings::*member, int32_t value) {
  SetMember(member, value);
}
void TSettingsStore::Set(bool TSettings::*member, bool value) {
  SetMember(member, value);
}
void TSettingsStore::Set(std::string TSettings::*member, const std::string& value) {
  SetMember(member, value);
}

void TSettingsStore::SetAlarms(std::vector<TAlarmEntry> alarms) {
  // Starts from default settings, so only the alarm list is taken from the normalised set.
  TSettings next;
  next.Alarms = std::move(alarms);
  NormaliseSettings(next, &TSettingsStore::HoldText);
  if (next.Alarms == Live.Alarms) return;
  Live.Alarms = std::move(next.Alarms);
  emit Changed(kAlarmsRow);
}

std::string TSettingsStore::WritablePath() const {
  if (BeforeWrite) BeforeWrite();
  return FilePath;
}

bool TSettingsStore::Save(std::string* error) {
  TProfileFile file(WritablePath());
  WriteSettings(file, Live);
  return file.UpdateFile(error);
}

bool TSettingsStore::SavePosition(int32_t left, int32_t top, std::string* error) {
  Set(&TSettings::PositionLeft, left);
  Set(&TSettings::PositionTop, top);
  return WritePosition(WritablePath(), left, top, error);
}

bool TSettingsStore::SaveVisible(bool visible, std::string* error) {
  Set(&TSettings::PositionVisible, visible);
  return WriteVisible(WritablePath(), visible, error);
}
