// One table binds each setting to the control that holds it while the program runs; loading
// and saving both go through it. A new setting is one row here and one in settings.cpp.
#include <algorithm>
#include <array>
#include <variant>

#include "alarm_options.h"
#include "clock_seam.h"
#include "gen_func.h"
#include "settings.h"
#include "tf_config.h"

namespace {

// Each binding pairs two member pointers, one into TSettings and one into the dialog. The
// binding's type picks the Load, Save and Hold overload through std::visit, so a new kind of
// binding needs all three.
struct TCheckBinding {
  bool TSettings::*Setting;
  QCheckBox* TF_Config::*Control;
};
// The setting is the list's index; one outside the list leaves no selection.
struct TIndexBinding {
  int32_t TSettings::*Setting;
  QComboBox* TF_Config::*Control;
  // Read by Hold alone, which never sees the combo box, so it must be kept equal to the number of
  // entries there.
  int32_t Items;  // how many the list offers
};
struct TSliderBinding {
  int32_t TSettings::*Setting;
  QSlider* TF_Config::*Control;
  // The bounds serve Hold; Load relies on the slider's own range, and the two must agree.
  int32_t Min;
  int32_t Max;
};
struct TTextBinding {
  std::string TSettings::*Setting;
  QLineEdit* TF_Config::*Control;
};
// The combination itself lives in the widget, which grabs it; the field shows its text.
struct THotKeyBinding {
  int32_t TSettings::*Setting;
  QLineEdit* TF_Config::*Control;
};

using TBinding =
    std::variant<TCheckBinding, TIndexBinding, TSliderBinding, TTextBinding, THotKeyBinding>;

// The size must grow with each new row. A size larger than the rows would compile, but the spare
// elements would be check bindings with null member pointers, which the visits would then follow.
constexpr std::array<TBinding, 19> kBindings = {
    TCheckBinding{&TSettings::OsdEnable, &TF_Config::CheckBox1},
    TCheckBinding{&TSettings::OsdShowDigitalTime, &TF_Config::CheckBox2},
    TCheckBinding{&TSettings::OsdSeconds, &TF_Config::CheckBox3},
    TCheckBinding{&TSettings::OsdDayOfDate, &TF_Config::CheckBox4},
    TCheckBinding{&TSettings::OsdDayOfWeek, &TF_Config::CheckBox5},
    TCheckBinding{&TSettings::OsdFlashSI, &TF_Config::CheckBox6},
    THotKeyBinding{&TSettings::HotKey, &TF_Config::Edit1},
    TSliderBinding{&TSettings::Translucency, &TF_Config::TrackBar1, 0, 255},
    TCheckBinding{&TSettings::AlarmUseSoundCard, &TF_Config::CheckBox7},
    TCheckBinding{&TSettings::AlarmUsePCSpeaker, &TF_Config::CheckBox8},
    TIndexBinding{&TSettings::AlarmSCmode, &TF_Config::ComboBox1, 5},
    TIndexBinding{&TSettings::AlarmPCmode, &TF_Config::ComboBox2, 12},
    TTextBinding{&TSettings::AlarmExternalFile, &TF_Config::Edit3},
    TIndexBinding{&TSettings::SignalInterval, &TF_Config::ComboBox5, 10},
    TCheckBinding{&TSettings::SignalUseSoundCard, &TF_Config::CheckBox9},
    TCheckBinding{&TSettings::SignalUsePCSpeaker, &TF_Config::CheckBox10},
    TIndexBinding{&TSettings::SignalSCmode, &TF_Config::ComboBox4, 5},
    TIndexBinding{&TSettings::SignalPCmode, &TF_Config::ComboBox3, 6},
    TTextBinding{&TSettings::SignalExternalFile, &TF_Config::Edit4},
};

void Load(TF_Config& c, const TSettings& s, const TCheckBinding& b) {
  (c.*b.Control)->setChecked(s.*b.Setting);
}
void Load(TF_Config& c, const TSettings& s, const TIndexBinding& b) {
  TF_Config::SetItemIndex(c.*b.Control, s.*b.Setting);
}
void Load(TF_Config& c, const TSettings& s, const TSliderBinding& b) {
  (c.*b.Control)->setValue(s.*b.Setting);
}
void Load(TF_Config& c, const TSettings& s, const TTextBinding& b) {
  (c.*b.Control)->setText(QString::fromStdString(s.*b.Setting));
}
void Load(TF_Config& c, const TSettings& s, const THotKeyBinding& b) {
  // A reference into the widget: the assignment below changes the widget's own combination, not a
  // copy. F_AClock must therefore be set before settings are loaded.
  THotKeyRec& rec = c.F_AClock->AlertHotKeyRec();
  rec = DecodeHotKey(s.*b.Setting);
  (c.*b.Control)->setText(QString::fromStdString(HotKeyText(rec)));
}

void Save(const TF_Config& c, TSettings& s, const TCheckBinding& b) {
  s.*b.Setting = (c.*b.Control)->isChecked();
}
void Save(const TF_Config& c, TSettings& s, const TIndexBinding& b) {
  s.*b.Setting = TF_Config::ItemIndex(c.*b.Control);
}
void Save(const TF_Config& c, TSettings& s, const TSliderBinding& b) {
  s.*b.Setting = (c.*b.Control)->value();
}
void Save(const TF_Config& c, TSettings& s, const TTextBinding& b) {
  s.*b.Setting = (c.*b.Control)->text().toStdString();
}
void Save(const TF_Config& c, TSettings& s, const THotKeyBinding& b) {
  // Taken from the widget's record, not parsed back from the field's text.
  s.*b.Setting = EncodeHotKey(c.F_AClock->AlertHotKeyRec());
}

// What a control makes of a value it is given, so that settings kept without the dialog
// read as they would from its controls.
constexpr int kLineEditMaxLength = 32767;  // QLineEdit's default; longer text is cut

// The trip through QString replaces bytes that aren't valid UTF-8, as a control would. The limit
// counts UTF-16 units, and a negative one means no cut.
std::string ThroughText(const std::string& text, int maxLength = -1) {
  QString held = QString::fromStdString(text);
  if (maxLength >= 0) held.truncate(maxLength);
  return held.toStdString();
}

// A bool has nothing to correct, but std::visit needs an overload for every alternative.
void Hold(TSettings&, const TCheckBinding&) {}
void Hold(TSettings& s, const TIndexBinding& b) {
  int32_t& v = s.*b.Setting;
  // With 5 items the indexes 0 to 4 stay, while 5 or -3 becomes -1, the value for no selection.
  if (v < 0 || v >= b.Items) v = -1;
}
void Hold(TSettings& s, const TSliderBinding& b) {
  // For the translucency's 0 to 255, 300 becomes 255 and -5 becomes 0.
  s.*b.Setting = std::clamp(s.*b.Setting, b.Min, b.Max);
}
void Hold(TSettings& s, const TTextBinding& b) {
  s.*b.Setting = ThroughText(s.*b.Setting, kLineEditMaxLength);
}
void Hold(TSettings& s, const THotKeyBinding& b) {
  // Decoding and encoding again keeps just what a hot-key record can carry, which is what Save
  // would write.
  s.*b.Setting = EncodeHotKey(DecodeHotKey(s.*b.Setting));
}

}  // namespace

void TF_Config::SettingsToControls(const TSettings& s) {
  for (const TBinding& binding : kBindings)
    std::visit([&](const auto& b) { Load(*this, s, b); }, binding);

  // setChecked emits no clicked signal, so the handlers are called by hand, once every bound
  // control has its value.
  CheckBox1Click();
  CheckBox7Click();
  CheckBox8Click();
  CheckBox9Click();
  CheckBox10Click();

  // Emptied first, so loading a second time replaces the alarms instead of appending them.
  ListView1->clear();
  for (const TAlarmEntry& alarm : s.Alarms) {
    auto* item = new QTreeWidgetItem(ListView1);
    item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
    item->setText(0, QString::fromStdString(alarm.Name));
    item->setText(1, QString::fromStdString(alarm.Time));
    // Column 3 carries the raw mask, which ControlsToSettings reads back; the readable days in
    // column 2 are built from it, and the stored DaysText isn't used.
    item->setText(3, QString::fromStdString(alarm.DayMask));
    item->setCheckState(0, alarm.Enabled ? Qt::Checked : Qt::Unchecked);
    item->setText(2, QString::fromStdString(BuildDaysText(alarm.DayMask)));
  }
  AlarmOptions->Load(s);
}

TSettings TF_Config::ControlsToSettings() const {
  // Starts from the defaults, so a setting that has no binding and isn't covered by the alarm list
  // or AlarmOptions comes back as its default, not as last loaded.
  TSettings s;
  for (const TBinding& binding : kBindings)
    std::visit([&](const auto& b) { Save(*this, s, b); }, binding);

  // Alarms are saved in the order of the rows.
  for (int n = 0; n < ListView1->topLevelItemCount(); ++n) {
    const QTreeWidgetItem* item = ListView1->topLevelItem(n);
    TAlarmEntry alarm;
    alarm.Name = item->text(0).toStdString();
    alarm.Time = item->text(1).toStdString();
    alarm.DaysText = item->text(2).toStdString();
    alarm.DayMask = item->text(3).toStdString();
    alarm.Enabled = item->checkState(0) == Qt::Checked;
    s.Alarms.push_back(alarm);
  }
  AlarmOptions->Save(s);
  return s;
}

// Works on its own copy and touches no control or widget, so it can run without a dialog; the
// caller must use the returned value.
TSettings TF_Config::AsControlsHold(TSettings s) {
  for (const TBinding& binding : kBindings) std::visit([&](const auto& b) { Hold(s, b); }, binding);
  for (TAlarmEntry& alarm : s.Alarms) {
    // The days text is rebuilt from the mask, as loading the list does, so a stale one isn't kept.
    // Alarm texts get no length limit because they sit in list items, not in line edits.
    alarm.DaysText = ThroughText(BuildDaysText(alarm.DayMask));
    alarm.Name = ThroughText(alarm.Name);
    alarm.Time = ThroughText(alarm.Time);
    alarm.DayMask = ThroughText(alarm.DayMask);
  }
  return s;
}
