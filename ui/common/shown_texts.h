// The texts the pure rules make in English (weekday letters, the hot key's text), in the
// language the views show. What config.cfg stores is the English text and never changes.
#pragma once

#include <QString>

#include <string>

// "SU" … "SA", as the tick and the alarm list give them.
QString ShownWeekday(const QString& letters);
// A list's days text ("MO FR "): each day's letters in the language shown, one blank after
// each as stored.
QString ShownDaysText(const std::string& daysText);
// "Ctrl + Alt + X", "None": the modifiers' names and "None" in the language shown.
QString ShownHotKeyText(const std::string& text);
