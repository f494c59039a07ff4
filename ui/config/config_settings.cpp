// One table binds each setting to the control that shows it, both ways: a change of the
// control is written into the store at once, and a change in the store shows in the control.
// What a control may hold (a list's length, a range) comes from the settings table.
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>
#include <array>
#include <variant>

#include "alarm_options.h"
#include "gen_func.h"
#include "settings.h"
#include "settings_store.h"
#include "shown_texts.h"
#include "tf_config.h"

namespace {

// Pointers to members keep the table constant and free of any one dialog. The binding's type
// selects the overloads of Show, Connect and Limit, so a new kind of control needs all three.
struct TCheckBinding {
  bool TSettings::*Setting;
  QCheckBox* TF_Config::*Control;
};
// The setting is the list's index; one outside the list leaves no selection.
struct TIndexBinding {
  int32_t TSettings::*Setting;
  QComboBox* TF_Config::*Control;
};
struct TSliderBinding {
  int32_t TSettings::*Setting;
  QSlider* TF_Config::*Control;
};
// These boxes belong to TAlarmOptions; the dialog's pointers to them must be filled in before
// SetupBindings follows them.
struct TSpinBinding {
  int32_t TSettings::*Setting;
  QSpinBox* TF_Config::*Control;
};
struct TTextBinding {
  std::string TSettings::*Setting;
  QLineEdit* TF_Config::*Control;
};
// The field shows the combination's text; the keys pressed in it set the combination.
struct THotKeyBinding {
  // The setting is one packed number, made by EncodeHotKey and unpacked by DecodeHotKey.
  int32_t TSettings::*Setting;
  QLineEdit* TF_Config::*Control;
};

using TBinding = std::variant<TCheckBinding, TIndexBinding, TSliderBinding, TSpinBinding,
                              TTextBinding, THotKeyBinding>;

constexpr std::array<TBinding, 31> kBindings = {
    TCheckBinding{&TSettings::OsdEnable, &TF_Config::CheckBox1},
    TCheckBinding{&TSettings::OsdShowDigitalTime, &TF_Config::CheckBox2},
    TCheckBinding{&TSettings::OsdSeconds, &TF_Config::CheckBox3},
    TCheckBinding{&TSettings::OsdDayOfDate, &TF_Config::CheckBox4},
    TCheckBinding{&TSettings::OsdDayOfWeek, &TF_Config::CheckBox5},
    TCheckBinding{&TSettings::OsdFlashSI, &TF_Config::CheckBox6},
    THotKeyBinding{&TSettings::HotKey, &TF_Config::Edit1},
    TSliderBinding{&TSettings::Translucency, &TF_Config::TrackBar1},
    TCheckBinding{&TSettings::AlarmUseSoundCard, &TF_Config::CheckBox7},
    TCheckBinding{&TSettings::AlarmUsePCSpeaker, &TF_Config::CheckBox8},
    TIndexBinding{&TSettings::AlarmSCmode, &TF_Config::ComboBox1},
    TIndexBinding{&TSettings::AlarmPCmode, &TF_Config::ComboBox2},
    TTextBinding{&TSettings::AlarmExternalFile, &TF_Config::Edit3},
    TIndexBinding{&TSettings::SignalInterval, &TF_Config::ComboBox5},
    TCheckBinding{&TSettings::SignalUseSoundCard, &TF_Config::CheckBox9},
    TCheckBinding{&TSettings::SignalUsePCSpeaker, &TF_Config::CheckBox10},
    TIndexBinding{&TSettings::SignalSCmode, &TF_Config::ComboBox4},
    TIndexBinding{&TSettings::SignalPCmode, &TF_Config::ComboBox3},
    TTextBinding{&TSettings::SignalExternalFile, &TF_Config::Edit4},
    TSpinBinding{&TSettings::LateLimit, &TF_Config::LateLimitEdit},
    TSpinBinding{&TSettings::SnoozeMinutes, &TF_Config::SnoozeEdit},
    TCheckBinding{&TSettings::Notify, &TF_Config::NotifyBox},
    TCheckBinding{&TSettings::WakeFromSleep, &TF_Config::WakeBox},
    TSpinBinding{&TSettings::RiseSeconds, &TF_Config::RiseEdit},
    TSpinBinding{&TSettings::RiseStartLevel, &TF_Config::RiseLevelEdit},
    TCheckBinding{&TSettings::NotifyBefore, &TF_Config::NotifyBeforeBox},
    TSpinBinding{&TSettings::NotifyBeforeMinutes, &TF_Config::NotifyBeforeEdit},
    TCheckBinding{&TSettings::ShowSnoozes, &TF_Config::ShowSnoozesBox},
    TSpinBinding{&TSettings::StopRingingAfter, &TF_Config::StopAfterEdit},
    TIndexBinding{&TSettings::StopRingingThen, &TF_Config::StopThenList},
    TCheckBinding{&TSettings::KeepCountdowns, &TF_Config::KeepCountdownsBox},
};

// Gives the bound setting whatever the binding's type, so that ShowSetting can compare it with a
// row of the settings table.
template <typename B>
auto Member(const B& b) {
  return b.Setting;
}

// The store into the control.
void Show(TF_Config& c, const TSettings& s, const TCheckBinding& b) {
  (c.*b.Control)->setChecked(s.*b.Setting);
}
void Show(TF_Config& c, const TSettings& s, const TIndexBinding& b) {
  TF_Config::SetItemIndex(c.*b.Control, s.*b.Setting);
}
void Show(TF_Config& c, const TSettings& s, const TSliderBinding& b) {
  (c.*b.Control)->setValue(s.*b.Setting);
}
void Show(TF_Config& c, const TSettings& s, const TSpinBinding& b) {
  (c.*b.Control)->setValue(s.*b.Setting);
}
void Show(TF_Config& c, const TSettings& s, const TTextBinding& b) {
  const QString text = QString::fromStdString(s.*b.Setting);
  // Setting the same text again would move the cursor of a field being typed in.
  if ((c.*b.Control)->text() != text) (c.*b.Control)->setText(text);
}
void Show(TF_Config& c, const TSettings& s, const THotKeyBinding& b) {
  (c.*b.Control)->setText(ShownHotKeyText(HotKeyText(DecodeHotKey(s.*b.Setting))));
}

// The control into the store, as the user changes it.
void Connect(TF_Config& c, TSettingsStore& store, bool& syncing, const TCheckBinding& b) {
  // The flag works both ways: a change made by Show is not written back, and a Changed raised by
  // Set does not come back to the control. The binding is captured by value, the store and flag by
  // reference, so those two must outlive the connection.
  QObject::connect(c.*b.Control, &QCheckBox::toggled, &c, [&store, &syncing, b](bool on) {
    if (syncing) return;
    syncing = true;
    store.Set(b.Setting, on);
    syncing = false;
  });
}
void Connect(TF_Config& c, TSettingsStore& store, bool& syncing, const TIndexBinding& b) {
  // This signal also fires for indexes set by code; syncing alone tells those made by Show from
  // the rest.
  QObject::connect(c.*b.Control, &QComboBox::currentIndexChanged, &c,
                   [&store, &syncing, b](int index) {
                     if (syncing) return;
                     syncing = true;
                     store.Set(b.Setting, index);
                     syncing = false;
                   });
}
void Connect(TF_Config& c, TSettingsStore& store, bool& syncing, const TSliderBinding& b) {
  // Only the store is updated here; writing it out is left to SaveSettings, which FormClose calls.
  QObject::connect(c.*b.Control, &QSlider::valueChanged, &c, [&store, &syncing, b](int value) {
    if (syncing) return;
    syncing = true;
    store.Set(b.Setting, value);
    syncing = false;
  });
}
void Connect(TF_Config& c, TSettingsStore& store, bool& syncing, const TSpinBinding& b) {
  QObject::connect(c.*b.Control, &QSpinBox::valueChanged, &c, [&store, &syncing, b](int value) {
    if (syncing) return;
    syncing = true;
    store.Set(b.Setting, value);
    syncing = false;
  });
}
void Connect(TF_Config& c, TSettingsStore& store, bool& syncing, const TTextBinding& b) {
  // textChanged, unlike textEdited, also reports text set by code, so that reaches the store as
  // well unless syncing is on.
  QObject::connect(c.*b.Control, &QLineEdit::textChanged, &c,
                   [&store, &syncing, b](const QString& text) {
                     if (syncing) return;
                     syncing = true;
                     store.Set(b.Setting, text.toStdString());
                     syncing = false;
                   });
}
// The hot-key field writes through its key handler.
void Connect(TF_Config&, TSettingsStore&, bool&, const THotKeyBinding&) {}

// What the control may hold, from the settings table.
void Limit(TF_Config&, const TCheckBinding&) {}
// The list's own items set its length, and SetItemIndex checks against their count.
void Limit(TF_Config&, const TIndexBinding&) {}
void Limit(TF_Config& c, const TSliderBinding& b) {
  const TSettingDef& def = SettingDef(b.Setting);
  (c.*b.Control)->setRange(def.Min, def.Max);
}
void Limit(TF_Config& c, const TSpinBinding& b) {
  const TSettingDef& def = SettingDef(b.Setting);
  (c.*b.Control)->setRange(def.Min, def.Max);
}
void Limit(TF_Config& c, const TTextBinding& b) {
  const TSettingDef& def = SettingDef(b.Setting);
  // A negative length means no limit from the table; the field then keeps its own.
  if (def.MaxLength >= 0) (c.*b.Control)->setMaxLength(def.MaxLength);
}
void Limit(TF_Config&, const THotKeyBinding&) {}

}  // namespace

// Called once, by the constructor, when all controls named in kBindings exist; a second call would
// connect everything twice.
void TF_Config::SetupBindings() {
  for (const TBinding& binding : kBindings) {
    std::visit(
        [&](const auto& b) {
          // Before Connect, because narrowing a range can move the control's value, and a
          // connected control would write that over the stored setting.
          Limit(*this, b);
          Connect(*this, Store, Syncing, b);
        },
        binding);
  }
  // A change made while Syncing is on came from this dialog, whose controls already show it. The
  // alarms have a row number of their own, as no single control holds them.
  connect(&Store, &TSettingsStore::Changed, this, [this](int row) {
    if (Syncing) return;
    if (row == TSettingsStore::kAlarmsRow)
      ShowAlarms();
    else
      ShowSetting(row);
  });
  // A check box of the list switches its alarm on or off.
  connect(ListView1, &QTreeWidget::itemChanged, this, [this] {
    if (!Syncing) AlarmsEdited();
  });
  // Comes last, when the ranges and lengths are in place for the stored values.
  ShowAllSettings();
}

// Row numbers outside the table are ignored, and a setting without a bound control matches no
// binding and shows nowhere.
void TF_Config::ShowSetting(int row) {
  const auto table = SettingTable();
  if (row < 0 || static_cast<size_t>(row) >= table.size()) return;
  const TSettings& s = Store.Settings();
  // Syncing stops only the handlers that write to the store; the enabling rules connected to the
  // same controls still run. It is a flag, not a count: a nested call that clears it would end the
  // guard early.
  Syncing = true;
  for (const TBinding& binding : kBindings) {
    std::visit(
        [&](const auto& b) {
          if (TSettingMember(Member(b)) == table[static_cast<size_t>(row)].Member)
            Show(*this, s, b);
        },
        binding);
  }
  // The key handler works on EditedHotKey, not on the field's text. Left stale, it would carry the
  // old combination into the next key press.
  if (table[static_cast<size_t>(row)].Member == TSettingMember(&TSettings::HotKey))
    EditedHotKey = DecodeHotKey(s.HotKey);
  Syncing = false;
}

void TF_Config::ShowAllSettings() {
  const TSettings& s = Store.Settings();
  Syncing = true;
  for (const TBinding& binding : kBindings)
    std::visit([&](const auto& b) { Show(*this, s, b); }, binding);
  EditedHotKey = DecodeHotKey(s.HotKey);
  Syncing = false;
  // The controls signal only real changes, so a box already in its stored state has not run its
  // enabling rule; all of them are run here.
  CheckBox1Click();
  CheckBox7Click();
  CheckBox8Click();
  CheckBox9Click();
  CheckBox10Click();
  // Called after Syncing is cleared, since ShowAlarms sets and clears the flag itself.
  ShowAlarms();
}

void TF_Config::ShowAlarms() {
  const std::vector<TAlarmEntry>& alarms = Store.Settings().Alarms;
  // The selection stays on its row where the row is still there.
  QTreeWidgetItem* current = ListView1->currentItem();
  const int selected = current ? ListView1->indexOfTopLevelItem(current) : -1;
  Syncing = true;
  ListView1->clear();
  for (const TAlarmEntry& alarm : alarms) {
    auto* item = new QTreeWidgetItem(ListView1);
    item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
    item->setText(0, QString::fromStdString(alarm.Name));
    item->setText(1, QString::fromStdString(alarm.Time));
    item->setText(3, QString::fromStdString(alarm.DayMask));
    item->setCheckState(0, alarm.Enabled ? Qt::Checked : Qt::Unchecked);
    ShowDaysText(item, alarm.DaysText);
  }
  ShowPlanNotes();
  if (selected >= 0 && selected < ListView1->topLevelItemCount()) {
    QTreeWidgetItem* item = ListView1->topLevelItem(selected);
    ListView1->setCurrentItem(item);
    item->setSelected(true);
  }
  Syncing = false;
}

std::vector<TAlarmEntry> TF_Config::ListedAlarms() const {
  std::vector<TAlarmEntry> alarms;
  for (int n = 0; n < ListView1->topLevelItemCount(); ++n) {
    const QTreeWidgetItem* item = ListView1->topLevelItem(n);
    TAlarmEntry alarm;
    alarm.Name = item->text(0).toStdString();
    alarm.Time = item->text(1).toStdString();
    alarm.DaysText = item->data(2, kStoredDaysRole).toString().toStdString();
    alarm.DayMask = item->text(3).toStdString();
    alarm.Enabled = item->checkState(0) == Qt::Checked;
    alarms.push_back(alarm);
  }
  return alarms;
}

// Hands over the whole list, not just the edited row. Without Syncing a Changed for the alarms
// would make ShowAlarms rebuild the list in the middle of the edit.
void TF_Config::AlarmsEdited() {
  Syncing = true;
  Store.SetAlarms(ListedAlarms());
  Syncing = false;
}

// Takes the place of a Connect handler for the hot-key field. HandleHotKeyEvent has already set
// the field's text, so the store's answer need not be shown again.
void TF_Config::WriteHotKey() {
  Syncing = true;
  Store.Set(&TSettings::HotKey, static_cast<int32_t>(EncodeHotKey(EditedHotKey)));
  Syncing = false;
}
