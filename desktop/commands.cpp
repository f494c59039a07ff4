/*
 * Translates between commands and their names by searching one table in both directions; what the
 * table lacks gives an empty view or nullopt, so callers must check.
 */
#include "commands.h"

#include <array>
#include <utility>

namespace {
constexpr std::array<std::pair<TCommand, std::string_view>, 4> kNames = {{
    {TCommand::Show, "Show"},
    {TCommand::Configure, "Configure"},
    {TCommand::Silence, "Silence"},
    {TCommand::Quit, "Quit"},
}};
}  // namespace

std::string_view CommandName(TCommand command) {
  for (const auto& [c, name] : kNames)
    if (c == command) return name;
  return {};
}

std::optional<TCommand> CommandFromName(std::string_view name) {
  for (const auto& [c, n] : kNames)
    if (n == name) return c;
  return std::nullopt;
}
