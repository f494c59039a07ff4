// The user's language for the texts of a start, before the application object exists: the
// command line's messages and help, and what a later start prints of the running instance's
// answer.
#pragma once

#include <QLocale>

#include <string>

// English is the program's own language: no translation is looked for.
bool ShownInEnglish(const QLocale& locale);

// Loads the program's translation for the user's language from the folder, if there is one,
// for the rules' texts (ShownText).
void LoadStartTranslation(const std::string& folder);
