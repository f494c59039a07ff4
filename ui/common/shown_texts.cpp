#include "shown_texts.h"

#include <QCoreApplication>
#include <QStringList>

QString ShownWeekday(const QString& letters) {
  static const char* const kDays[] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};
  for (const char* day : kDays)
    // The day boxes of the Alarms page carry the same letters: one translation for both.
    if (letters == QLatin1String(day)) return QCoreApplication::translate("TF_ConfigLayout", day);
  return letters;
}

QString ShownDaysText(const std::string& daysText) {
  const QString text = QString::fromStdString(daysText);
  // An alarm without days, stored in English.
  if (text == QLatin1String("once")) return QCoreApplication::translate("Days", "once");
  QString stored;
  QString shown;
  for (const QString& part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    stored += part + QLatin1Char(' ');
    shown += ShownWeekday(part) + QLatin1Char(' ');
  }
  // Only the stored form (each day's letters and one blank) is shown translated; any other
  // text (from a hand-edited file) shows as it is.
  return stored == text ? shown : text;
}

QString ShownHotKeyText(const std::string& text) {
  const QString english = QString::fromStdString(text);
  if (english == QLatin1String("None")) return QCoreApplication::translate("HotKey", "None");
  static const char* const kModifiers[] = {
      QT_TRANSLATE_NOOP("HotKey", "Ctrl"), QT_TRANSLATE_NOOP("HotKey", "Alt"),
      QT_TRANSLATE_NOOP("HotKey", "Shift"), QT_TRANSLATE_NOOP("HotKey", "Win")};
  // Every part before the last is a modifier; the last is the key (or a blank while held).
  QStringList parts = english.split(QStringLiteral(" + "));
  for (qsizetype i = 0; i + 1 < parts.size(); ++i)
    for (const char* modifier : kModifiers)
      if (parts[i] == QLatin1String(modifier))
        parts[i] = QCoreApplication::translate("HotKey", modifier);
  return parts.join(QStringLiteral(" + "));
}
