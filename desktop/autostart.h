// The XDG autostart entry that starts the program at login.
#pragma once

#include <string>

// The entry's text for an Exec value already escaped for it.
std::string AutostartEntryText(const std::string& exec);

bool AutostartExists(const std::string& path);
// Writes the entry (its folder created when missing) in one step: a reader sees the old
// file or the new one. On failure *error says why.
bool WriteAutostart(const std::string& path, const std::string& exec, std::string* error);
// A missing file counts as removed.
bool RemoveAutostart(const std::string& path, std::string* error);

// Creates a folder and its missing parents, each new one private to the user (0700).
bool MakeUserDirs(const std::string& dir, std::string* error);
