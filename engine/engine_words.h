// The words of what the engine says (the notifications, the tray's tooltip, the mixer's
// stream names) in the language of the installed translation.
#pragma once

#include <string>
#include <vector>

#include "shown_words.h"

// As the program's translation gives them; English without one.
TShownWords ShownWords();
// "Wake, Tea" ... then "and N more", in those words.
std::string ShownNames(const std::vector<std::string>& names);
