// The texts the rules give people to read (the command line's messages and help, the running
// instance's answers) in the language shown. The program hands in the translation once it
// knows the language; without one every text is the English it is written in.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Looks a text up by its context and English source; returns it untranslated when it has
// none.
using TTextTranslation = std::function<std::string(const char* context, const char* source)>;
void SetTextTranslation(TTextTranslation translation);

// The text in the language shown (lupdate finds these calls as translate's).
std::string ShownText(const char* context, const char* source);
// The text with %1, %2 ... replaced by the values, in one pass: a value that holds "%2" is
// left as it is.
std::string FillText(std::string_view text, const std::vector<std::string>& values);
