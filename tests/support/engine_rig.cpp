#include "engine_rig.h"

#include <QFile>

std::string AlarmsText(const std::vector<TTestAlarm>& alarms) {
  std::string text = "[Alarms]\r\nCount=" + std::to_string(alarms.size()) + "\r\n";
  for (size_t n = 0; n < alarms.size(); ++n) {
    const std::string k = std::to_string(n);
    const TTestAlarm& a = alarms[n];
    text += k + "Caption=" + a.Name + "\r\n" + k + "Time=" + a.Time + "\r\n" + k + "DOF=" + a.Mask +
            "\r\n" + k + "Enabled=" + (a.Enabled ? "1" : "0") + "\r\n";
  }
  return text;
}

TRinging Occurrence(const std::string& name, const std::string& time, int late) {
  TRinging item;
  item.LateMinutes = late;
  item.Members = {{name, time, "1111111", true}};
  return item;
}

TEngineRig::TEngineRig() {
  Clock.Set(2026, 12, 14, 7, 29, 55);
  Sound.Now = Clock.SteadySource();
}

TEngineRig::~TEngineRig() {
  Drop();
}

std::string TEngineRig::Path(const std::string& name) const {
  return Dir.path().toStdString() + "/" + name;
}

void TEngineRig::WriteConfig(const std::string& text) {
  QFile file(QString::fromStdString(Path("config.cfg")));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
  file.write(text.data(), static_cast<qint64>(text.size()));
}

std::string TEngineRig::ReadConfig() const {
  QFile file(QString::fromStdString(Path("config.cfg")));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll().toStdString();
}

void TEngineRig::MakeSoundFiles() {
  for (const char* kind : {"ring_", "signal_"}) {
    for (int i = 0; i < 4; ++i) {
      QFile file(QString::fromStdString(Path(kind + std::to_string(i) + ".wav")));
      file.open(QIODevice::WriteOnly);
    }
  }
}

TAlarmEngine& TEngineRig::Build() {
  Drop();
  Store = std::make_unique<TSettingsStore>(Path("config.cfg"));
  Store->Load();
  TClockDeps deps;
  deps.Sound = &Sound;
  deps.HotKeys = &HotKeys;
  deps.Notifier = &Notifier;
  deps.ClockWatch = &Watch;
  deps.LocalTime = Clock.Source();
  deps.Wall = Clock.WallSource();
  deps.Monotonic = Clock.MonoSource();
  deps.Steady = Clock.SteadySource();
  deps.SoundDir = Folder();
  deps.StateFile = StateFile;
  Engine = std::make_unique<TAlarmEngine>(*Store, deps);
  Engine->Face().ApplyDisplay(Store->Settings());
  return *Engine;
}

void TEngineRig::Drop() {
  Engine.reset();
  Store.reset();
}
