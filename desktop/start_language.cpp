#include "start_language.h"

#include <QString>
#include <QTranslator>

#include "shown_text.h"

bool ShownInEnglish(const QLocale& locale) {
  const QString first = locale.uiLanguages().value(0);
  return first.isEmpty() || first == QLatin1String("C") || first.startsWith(QLatin1String("en"));
}

void LoadStartTranslation(const std::string& folder) {
  const QLocale locale;
  if (ShownInEnglish(locale)) return;
  // Kept for the whole run: the running instance's answers use it too.
  static QTranslator translator;
  if (!translator.load(locale, QStringLiteral("dawnrook"), QStringLiteral("_"),
                       QString::fromStdString(folder)))
    return;
  SetTextTranslation([](const char* context, const char* source) {
    const QString text = translator.translate(context, source);
    return text.isEmpty() ? std::string(source) : text.toStdString();
  });
}
