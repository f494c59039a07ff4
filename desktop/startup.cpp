#include "startup.h"

#include <QCoreApplication>

#include <sys/stat.h>

#include <cstdio>

#include "command_server.h"
#include "shown_text.h"
#include "start_language.h"

namespace {

constexpr int kAnswerTimeoutMs = 10000;

bool FileExists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// What a later start prints for the running instance's answer.
int ReportAnswer(TCommand command, bool result) {
  if (CommandAnswersRinging(command) && !result)
    std::fprintf(stdout, "dawnrook: %s\n", ShownText("Startup", "nothing was ringing").c_str());
  return 0;
}

std::optional<bool> ForwardOverDBus(int argc, char** argv, TCommand command, std::string* error,
                                    bool* reached) {
  *reached = false;
  if (!SessionHasBus()) return std::nullopt;
  // Only for the call; this process ends right after it.
  QCoreApplication core(argc, argv);
  std::optional<bool> answer = SendOverDBus(command, error, reached);
  // A name that another user holds is no instance of ours: say so and go on without it.
  if (!*reached && !error->empty()) {
    std::fprintf(stderr, "dawnrook: %s\n",
                 FillText(ShownText("Startup", "%1; not using it"), {*error}).c_str());
    error->clear();
  }
  return answer;
}

std::optional<TReply> ForwardRequestOverDBus(int argc, char** argv, const TRequest& request,
                                             std::string* error, bool* reached) {
  *reached = false;
  if (!SessionHasBus()) return std::nullopt;
  QCoreApplication core(argc, argv);
  std::optional<TReply> answer = SendRequestOverDBus(request, error, reached);
  if (!*reached && !error->empty()) {
    std::fprintf(stderr, "dawnrook: %s\n",
                 FillText(ShownText("Startup", "%1; not using it"), {*error}).c_str());
    error->clear();
  }
  return answer;
}

// Prints what the instance answered: its text on stdout, a refusal or failure on stderr.
int ReportReply(const TReply& reply) {
  if (reply.Code == kReplyDone) {
    std::fputs(reply.Text.c_str(), stdout);
    if (!reply.Text.empty() && reply.Text.back() != '\n') std::fputc('\n', stdout);
  } else {
    std::fprintf(stderr, "dawnrook: %s\n", reply.Text.c_str());
  }
  return reply.Code;
}

// A request for the running instance: over the bus, else the socket.
int ForwardRequest(int argc, char** argv, const TStartup& start, const TRequest& request) {
  std::string error;
  bool reached = false;
  std::optional<TReply> answer = ForwardRequestOverDBus(argc, argv, request, &error, &reached);
  if (!reached) {
    if (start.Lock->State() != TInstanceLock::TState::HeldByOther) {
      std::fprintf(stderr, "dawnrook: %s\n",
                   ShownText("Startup", "Dawnrook is not running").c_str());
      return 1;
    }
    answer = SendRequestOverSocket(start.Lock->SocketPath(), request, kAnswerTimeoutMs, &error);
  }
  if (!answer) {
    std::fprintf(
        stderr, "dawnrook: %s\n",
        FillText(ShownText("Startup", "the running instance did not take the request: %1"), {error})
            .c_str());
    return 1;
  }
  return ReportReply(*answer);
}

int NotTaken(const std::string& error) {
  std::fprintf(
      stderr, "dawnrook: %s\n",
      FillText(ShownText("Startup", "the running instance did not take the command: %1"), {error})
          .c_str());
  return 1;
}

}  // namespace

TStartup PrepareStart(int argc, char** argv) {
  TStartup start;
  const TPathEnv env = CurrentPathEnv();
  const std::string exePath = CurrentExePath();
  const size_t slash = exePath.rfind('/');
  const std::string exeDir = slash == std::string::npos ? "." : exePath.substr(0, slash);
  const bool portable = HoldsSoundFiles(exeDir, FileExists);
  // The translations lie with the sounds, wherever the settings file is.
  const std::string data = ResolvePaths(exePath, portable, env, std::string()).SoundDir;
  LoadStartTranslation((data.empty() ? exeDir + "/" : data) + "translations");

  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  start.CommandLine = ParseCommandLine(args);
  switch (start.CommandLine.Action) {
    case TCommandLine::TAction::Help:
      std::fputs(HelpText().c_str(), stdout);
      start.ExitCode = 0;
      return start;
    case TCommandLine::TAction::Version:
      std::fputs(VersionText().c_str(), stdout);
      start.ExitCode = 0;
      return start;
    case TCommandLine::TAction::Error:
      std::fprintf(stderr, "dawnrook: %s\n%s\n", start.CommandLine.Error.c_str(),
                   ShownText("Startup", "Try 'dawnrook --help' for more information.").c_str());
      start.ExitCode = 2;
      return start;
    case TCommandLine::TAction::Run:
      break;
  }

  start.Paths = ResolvePaths(exePath, portable, env, start.CommandLine.ConfigFile);

  KeepToTheSessionBus();
  const TCommand command = start.CommandLine.Command.value_or(TCommand::Show);
  const bool needsInstance = start.CommandLine.Request || CommandNeedsInstance(command);
  // A command for a running instance makes no folder: where there is none, nothing runs.
  start.Lock = std::make_unique<TInstanceLock>(RuntimeDir(env), !needsInstance);
  if (const std::optional<TRequest>& request = start.CommandLine.Request) {
    if (!start.CommandLine.ConfigFile.empty())
      std::fprintf(stderr, "dawnrook: %s\n",
                   ShownText("Startup", "--config applies to a new start only").c_str());
    start.ExitCode = ForwardRequest(argc, argv, start, *request);
    return start;
  }
  if (start.Lock->State() == TInstanceLock::TState::HeldByOther) {
    if (!start.CommandLine.ConfigFile.empty())
      std::fprintf(
          stderr, "dawnrook: %s\n",
          ShownText("Startup", "already running; --config applies to a new start only").c_str());
    std::string error;
    bool reached = false;
    std::optional<bool> answer = ForwardOverDBus(argc, argv, command, &error, &reached);
    if (!reached)
      answer = SendOverSocket(start.Lock->SocketPath(), command, kAnswerTimeoutMs, &error);
    if (!answer) {
      start.ExitCode = NotTaken(error);
      return start;
    }
    // A script that quits the program may go on as soon as it is gone.
    if (command == TCommand::Quit) start.Lock->WaitForRelease(kAnswerTimeoutMs);
    start.ExitCode = ReportAnswer(command, *answer);
    return start;
  }

  if (needsInstance) {
    // No instance keeps its lock here, but one that keeps it in another runtime folder may
    // still be on the bus.
    std::string error;
    bool reached = false;
    const std::optional<bool> answer = ForwardOverDBus(argc, argv, command, &error, &reached);
    if (reached) {
      start.ExitCode = answer ? ReportAnswer(command, *answer) : NotTaken(error);
      return start;
    }
    std::fprintf(stderr, "dawnrook: %s\n", ShownText("Startup", "Dawnrook is not running").c_str());
    start.ExitCode = 1;
    return start;
  }

  if (start.Lock->State() == TInstanceLock::TState::Unavailable)
    std::fprintf(stderr, "dawnrook: %s\n",
                 FillText(ShownText("Startup", "cannot make sure only one instance runs: %1"),
                          {start.Lock->Error()})
                     .c_str());
  if (start.Lock->State() == TInstanceLock::TState::Acquired) {
    std::string error;
    start.ListenFd = start.Lock->Listen(&error);
    if (start.ListenFd < 0) std::fprintf(stderr, "dawnrook: %s\n", error.c_str());
  }
  return start;
}

std::optional<int> StartServing(TStartup& start, TCommandServer& server) {
  if (server.RegisterOnBus() == TCommandServer::TBusState::TakenByOther) {
    // An instance that keeps its lock elsewhere (another runtime folder) owns the name, or
    // someone else took it: then this start runs without the name.
    const TCommand command = start.CommandLine.Command.value_or(TCommand::Show);
    std::string error;
    bool reached = false;
    const std::optional<bool> answer = SendOverDBus(command, &error, &reached);
    if (reached) return answer ? ReportAnswer(command, *answer) : NotTaken(error);
    std::fprintf(
        stderr, "dawnrook: %s\n",
        FillText(ShownText("Startup", "%1; running without it"),
                 {error.empty() ? ShownText("Startup", "the D-Bus name went away") : error})
            .c_str());
  }
  if (start.ListenFd >= 0) {
    server.ServeSocket(start.ListenFd, start.Lock ? start.Lock->SocketPath() : std::string());
    start.ListenFd = -1;
  }
  return std::nullopt;
}
