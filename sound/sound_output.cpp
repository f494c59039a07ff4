#include "sound_output.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>

#include <algorithm>

double TRise::GainAt(std::chrono::steady_clock::time_point heard) const {
  const double level = std::clamp(Level, 0.0, 1.0);
  if (Over.count() <= 0 || heard >= Start + Over) return 1.0;
  if (heard <= Start) return level;
  const double part = std::chrono::duration<double>(heard - Start) / Over;
  return level + (1.0 - level) * part;
}

std::string SilentAlertText(TAudibility audibility, const std::string& alertName) {
  const char* text = nullptr;
  switch (audibility) {
    case TAudibility::Muted:
      text = QT_TRANSLATE_NOOP("Alert", "Sound is muted: %1 rings silently");
      break;
    case TAudibility::ZeroVolume:
      text = QT_TRANSLATE_NOOP("Alert", "Sound volume is at 0%: %1 rings silently");
      break;
    case TAudibility::NoOutput:
      text = QT_TRANSLATE_NOOP("Alert", "No sound output: %1 rings silently");
      break;
    case TAudibility::Audible:
    case TAudibility::Unknown:
      return {};
  }
  return QCoreApplication::translate("Alert", text)
      .arg(QString::fromStdString(alertName))
      .toStdString();
}

// An output that cannot ask anybody knows nothing, and says so as the real one would: later.
void TSoundOutput::CheckAudible(QObject* context, std::function<void(TAudibility)> done) {
  if (!context || !done) return;
  QMetaObject::invokeMethod(
      context, [done = std::move(done)] { done(TAudibility::Unknown); }, Qt::QueuedConnection);
}
