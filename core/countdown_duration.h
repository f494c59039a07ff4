// A countdown's length as a person or a script writes it ("10m", "1h30m", "90s", or the
// display's own "000:10:00"), and the display text of a length.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The longest a countdown holds: its display "999:59:59".
constexpr int64_t kMaxCountdownSeconds = 999 * 3600 + 59 * 60 + 59;

// Seconds, 1 to kMaxCountdownSeconds. Hours, minutes and seconds each at most once and in
// that order ("1h30m", "90m", "45s"), or the display form "H:MM:SS". nullopt with *why (a
// phrase to follow the text, "needs a unit: 10m, 90s, 1h30m") for anything else.
std::optional<int64_t> ParseCountdownDuration(std::string_view text, std::string* why = nullptr);

// "HHH:MM:SS"; a length outside 0 to kMaxCountdownSeconds is held at the nearer end.
std::string CountdownDisplayOf(int64_t seconds);
// The seconds of a display "HHH:MM:SS"; nullopt for any other text.
std::optional<int64_t> CountdownDisplaySeconds(std::string_view display);
