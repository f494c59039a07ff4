// The commands a running instance takes from a later start, over D-Bus or the local socket.
#pragma once

#include <optional>
#include <string_view>

enum class TCommand { Show, Configure, Silence, Snooze, Quit };

// The name on the wire and on D-Bus: "Show", "Configure", "Silence", "Snooze",
// "Quit".
std::string_view CommandName(TCommand command);
std::optional<TCommand> CommandFromName(std::string_view name);
// Whether the command answers whether something was ringing (the others answer true).
bool CommandAnswersRinging(TCommand command);
// Whether the command means nothing without a running instance.
bool CommandNeedsInstance(TCommand command);
