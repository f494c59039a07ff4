#include "command_line.h"

#include <array>
#include <utility>

#include "countdown_duration.h"
#include "shown_text.h"

#ifndef DAWNROOK_VERSION
// Must be a string literal when the build sets it, since VersionText joins it to its neighbours at
// compile time.
#define DAWNROOK_VERSION "unknown"
#endif

namespace {

constexpr std::array<std::pair<std::string_view, TCommand>, 5> kCommandOptions = {{
    {"--show", TCommand::Show},
    {"--configure", TCommand::Configure},
    {"--silence", TCommand::Silence},
    {"--snooze", TCommand::Snooze},
    {"--quit", TCommand::Quit},
}};

// The requests: option, verb, and how many values follow the option.
struct TRequestOption {
  std::string_view Option;
  TVerb Verb;
  size_t Values;
};
constexpr std::array<TRequestOption, 8> kRequestOptions = {{
    {"--list", TVerb::List, 0},
    {"--add", TVerb::Add, 2},
    {"--enable", TVerb::Enable, 1},
    {"--disable", TVerb::Disable, 1},
    {"--skip", TVerb::Skip, 1},
    {"--dismiss", TVerb::Dismiss, 1},
    {"--timer", TVerb::Timer, 2},
    {"--timer-stop", TVerb::TimerStop, 1},
}};

// Qt's standard options, which the application object takes off the line itself; each may
// start with one dash or two. The first take a value (after a blank or '=').
constexpr std::array<std::string_view, 16> kQtValueOptions = {"style",
                                                              "stylesheet",
                                                              "platform",
                                                              "platformpluginpath",
                                                              "platformtheme",
                                                              "plugin",
                                                              "qwindowgeometry",
                                                              "geometry",
                                                              "qwindowicon",
                                                              "icon",
                                                              "qwindowtitle",
                                                              "title",
                                                              "session",
                                                              "display",
                                                              "name",
                                                              "visual"};
constexpr std::array<std::string_view, 5> kQtFlags = {"reverse", "widgetcount", "nograb", "dograb",
                                                      "sync"};
// Taken only as -option=value.
constexpr std::array<std::string_view, 3> kQtJoinedOptions = {"qmljsdebugger", "dialogs",
                                                              "fontengine"};

// Starts from a fresh line, so a command or file name parsed before the error is not passed on.
TCommandLine Fail(std::string why) {
  TCommandLine line;
  line.Action = TCommandLine::TAction::Error;
  line.Error = std::move(why);
  return line;
}

// The name of a Qt option without its dashes and value, or empty for any other argument.
std::string_view QtOptionName(std::string_view arg) {
  if (!arg.starts_with("-") || arg.starts_with("---") || arg == "-" || arg == "--") return {};
  arg.remove_prefix(arg.starts_with("--") ? 2 : 1);
  return arg.substr(0, arg.find('='));
}

// Takes a Qt option at args[i] (and its value); false when it is none.
bool TakeQtOption(const std::vector<std::string>& args, size_t& i, TCommandLine& line,
                  std::string* error) {
  const std::string& arg = args[i];
  const std::string_view name = QtOptionName(arg);
  if (name.empty()) return false;
  const bool joined = arg.find('=') != std::string::npos;
  for (const std::string_view flag : kQtFlags)
    if (name == flag && !joined) return true;
  for (const std::string_view option : kQtJoinedOptions)
    if (name == option && joined) return true;
  for (const std::string_view option : kQtValueOptions) {
    if (name != option) continue;
    std::string value;
    if (joined) {
      value = arg.substr(arg.find('=') + 1);
    } else if (i + 1 < args.size()) {
      value = args[++i];
    } else {
      *error = FillText(ShownText("CommandLine", "option '%1' needs a value"), {arg});
      return true;
    }
    if (name == "platform") line.QtPlatform = value;
    if (name == "display") line.QtDisplay = value;
    return true;
  }
  return false;
}

std::string Needs(TVerb verb) {
  switch (verb) {
    case TVerb::Add:
      return ShownText("CommandLine", "a name and a time, HH:MM");
    case TVerb::Timer:
      return ShownText("CommandLine", "a countdown, 1 or 2, and a length such as 10m");
    case TVerb::TimerStop:
      return ShownText("CommandLine", "a countdown, 1 or 2");
    default:
      return ShownText("CommandLine", "an alarm name");
  }
}

// Checks the values of a request as the command line gave them.
std::optional<std::string> FillRequest(TRequest& r, const std::vector<std::string>& values) {
  switch (r.Verb) {
    case TVerb::Add: {
      r.Name = values[0];
      const std::optional<std::string> time = AlarmTimeOf(values[1]);
      if (!time)
        return FillText(
            ShownText("CommandLine", "'%1' is no time of day: give HH:MM, 00:00 to 23:59"),
            {values[1]});
      r.Time = *time;
      r.DayMask = "1111111";  // as a new alarm of the dialog, every day
      break;
    }
    case TVerb::Enable:
    case TVerb::Disable:
    case TVerb::Skip:
    case TVerb::Dismiss:
      r.Name = values[0];
      break;
    case TVerb::Timer:
    case TVerb::TimerStop: {
      const std::optional<int> timer = TimerNumber(values[0]);
      if (!timer)
        return FillText(
            ShownText("CommandLine", "'%1' is no countdown: there are countdowns 1 and 2"),
            {values[0]});
      r.Timer = *timer;
      if (r.Verb == TVerb::Timer) {
        std::string why;
        if (!ParseCountdownDuration(values[1], &why))
          return FillText(ShownText("CommandLine", "'%1' %2"), {values[1], why});
        r.Duration = values[1];
      }
      break;
    }
    case TVerb::List:
      break;
  }
  if (r.Verb != TVerb::List && r.Verb != TVerb::Timer && r.Verb != TVerb::TimerStop) {
    if (const std::optional<std::string> problem = NameProblem(r.Name)) return *problem;
  }
  return std::nullopt;
}

}  // namespace

TCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  TCommandLine line;
  bool help = false;
  bool version = false;
  bool configGiven = false;
  bool json = false;
  std::optional<std::string> days;  // --days, or "" for --once
  std::string first;                // the option of the command or request given
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      help = true;
      continue;
    }
    if (arg == "--version") {
      version = true;
      continue;
    }
    if (arg == "--config" || arg.starts_with("--config=")) {
      std::string value;
      if (arg == "--config") {
        if (i + 1 >= args.size())
          return Fail(
              FillText(ShownText("CommandLine", "option '%1' needs a file name"), {"--config"}));
        value = args[++i];
      } else {
        value = arg.substr(9);
      }
      if (value.empty())
        return Fail(
            FillText(ShownText("CommandLine", "option '%1' needs a file name"), {"--config"}));
      if (configGiven)
        return Fail(FillText(ShownText("CommandLine", "option '%1' given twice"), {"--config"}));
      configGiven = true;
      line.ConfigFile = value;
      continue;
    }
    if (arg == "--json") {
      json = true;
      continue;
    }
    if (arg == "--once" || arg == "--days" || arg.starts_with("--days=")) {
      if (days)
        return Fail(
            FillText(ShownText("CommandLine", "options '%1' and '%2' are given once, one of them"),
                     {"--days", "--once"}));
      if (arg == "--once") {
        days = "";
      } else {
        if (arg == "--days" && i + 1 >= args.size())
          return Fail(FillText(ShownText("CommandLine", "option '%1' needs days"), {"--days"}));
        days = arg == "--days" ? args[++i] : arg.substr(7);
      }
      continue;
    }
    const auto exclusive = [&](std::string_view option) -> bool {
      if (!first.empty() && first != option) return false;
      first = option;
      return true;
    };
    bool known = false;
    for (const auto& [name, command] : kCommandOptions) {
      if (arg != name) continue;
      if (!exclusive(name) || line.Request)
        return Fail(FillText(ShownText("CommandLine", "options '%1' and '%2' exclude each other"),
                             {first, arg}));
      line.Command = command;
      known = true;
    }
    if (known) continue;
    for (const TRequestOption& option : kRequestOptions) {
      if (arg != option.Option) continue;
      if (!exclusive(option.Option) || line.Request)
        return Fail(
            first == arg
                ? FillText(ShownText("CommandLine", "option '%1' given twice"), {arg})
                : FillText(ShownText("CommandLine", "options '%1' and '%2' exclude each other"),
                           {first, arg}));
      if (args.size() - i - 1 < option.Values)
        return Fail(
            FillText(ShownText("CommandLine", "option '%1' needs %2"), {arg, Needs(option.Verb)}));
      TRequest request;
      request.Verb = option.Verb;
      const std::vector<std::string> values(args.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                            args.begin() + static_cast<std::ptrdiff_t>(i) + 1 +
                                                static_cast<std::ptrdiff_t>(option.Values));
      i += option.Values;
      if (const std::optional<std::string> problem = FillRequest(request, values))
        return Fail(FillText(ShownText("CommandLine", "option '%1': %2"), {arg, *problem}));
      line.Request = request;
      known = true;
    }
    if (known) continue;
    std::string qtError;
    if (TakeQtOption(args, i, line, &qtError)) {
      if (!qtError.empty()) return Fail(qtError);
      continue;
    }
    if (arg.starts_with("-"))
      return Fail(FillText(ShownText("CommandLine", "unknown option '%1'"), {arg}));
    return Fail(FillText(ShownText("CommandLine", "unexpected argument '%1'"), {arg}));
  }
  const bool listing = line.Request && line.Request->Verb == TVerb::List;
  const bool adding = line.Request && line.Request->Verb == TVerb::Add;
  if (json && !listing)
    return Fail(FillText(ShownText("CommandLine", "option '%1' goes with '%2' only"),
                         {"--json", "--list"}));
  if (days && !adding)
    return Fail(FillText(ShownText("CommandLine", "options '%1' and '%2' go with '%3' only"),
                         {"--days", "--once", "--add"}));
  if (listing) line.Request->Json = json;
  if (adding && days) {
    if (days->empty()) {
      line.Request->DayMask = "0000000";
    } else {
      const std::optional<std::string> mask = DayMaskOfDays(*days);
      if (!mask)
        return Fail(
            FillText(ShownText("CommandLine",
                               "option '%1': '%2' is no list of days such as mo,tu,fr or mo-fr"),
                     {"--days", *days}));
      line.Request->DayMask = *mask;
    }
  }
  if (help) {
    line.Action = TCommandLine::TAction::Help;
  } else if (version) {
    line.Action = TCommandLine::TAction::Version;
  }
  return line;
}

std::string HelpText() {
  return ShownText(
      "CommandLine",
      "Usage: dawnrook [OPTION]\n"
      "A desktop alarm clock. One instance runs per user session: a later start passes\n"
      "its command to the running one and exits.\n"
      "\n"
      "  --config FILE  use FILE as the settings file\n"
      "  --show         show the clock and bring it to the front (the default)\n"
      "  --configure    open the configuration dialog\n"
      "  --silence      stop a ringing alarm\n"
      "  --snooze       silence a ringing alarm and ring it again after the snooze time\n"
      "  --quit         end the running instance\n"
      "  --help         print this help and exit\n"
      "  --version      print the version and exit\n"
      "\n"
      "Alarms and countdowns of the running instance:\n"
      "  --list [--json]             the alarms with their next time, snoozes, countdowns\n"
      "  --add NAME HH:MM [--days mo,tu,...|--once]\n"
      "                              a new alarm, every day unless the days are given\n"
      "  --enable NAME               switch the alarm NAME on\n"
      "  --disable NAME              switch the alarm NAME off\n"
      "  --skip NAME                 skip the next time the alarm NAME rings\n"
      "  --dismiss NAME              drop the pending snooze of NAME\n"
      "  --timer 1|2 DURATION        start a countdown: 10m, 1h30m, 90s or H:MM:SS\n"
      "  --timer-stop 1|2            stop a countdown\n"
      "\n"
      "Qt's own options (-style, -platform, -display, -reverse, ...) are taken as well.\n");
}

std::string VersionText() {
  return "dawnrook " DAWNROOK_VERSION "\n";
}
