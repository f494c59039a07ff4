/*
 * Maps commands to their wire names and back through one table, so both directions agree, and
 * sorts commands by whether they answer a ringing alarm or need a running instance.
 */
#include "commands.h"

#include <array>
#include <utility>

namespace {
constexpr std::array<std::pair<TCommand, std::string_view>, 5> kNames = {{
    {TCommand::Show, "Show"},
    {TCommand::Configure, "Configure"},
    {TCommand::Silence, "Silence"},
    {TCommand::Snooze, "Snooze"},
    {TCommand::Quit, "Quit"},
}};
}  // namespace

std::string_view CommandName(TCommand command) {
  for (const auto& [c, name] : kNames)
    if (c == command) return name;
  return {};
}

std::optional<TCommand> CommandFromName(std::string_view name) {
  // The match is exact, including case; an unknown name gives nullopt.
  for (const auto& [c, n] : kNames)
    if (n == name) return c;
  return std::nullopt;
}

bool CommandAnswersRinging(TCommand command) {
  return command == TCommand::Silence || command == TCommand::Snooze;
}

bool CommandNeedsInstance(TCommand command) {
  return CommandAnswersRinging(command) || command == TCommand::Quit;
}
