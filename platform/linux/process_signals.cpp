/*
 * Carries termination signals out of the handler and into the Qt event loop. The handler writes
 * one byte to a pipe, and a notifier on the read end runs the callback. The handlers are installed
 * last, once the pipe they write to exists.
 */
#include "process_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdio>

namespace {

int SignalPipe[2] = {-1, -1};

void OnSignal(int number) {
  // Only async-signal-safe calls here; errno belongs to the interrupted code.
  const int saved = errno;
  const char byte = static_cast<char>(number);
  [[maybe_unused]] const ssize_t n = write(SignalPipe[1], &byte, 1);
  errno = saved;
}

}  // namespace

void HandleProcessSignals(QObject* parent, std::function<void()> onEnd) {
  std::signal(SIGXFSZ, SIG_IGN);
  // An open pipe marks an earlier call, whose callback stays in force.
  if (SignalPipe[0] >= 0) return;
  if (pipe2(SignalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    std::perror("dawnrook: signal pipe");
    return;
  }
  auto* notifier = new QSocketNotifier(SignalPipe[0], QSocketNotifier::Read, parent);
  QObject::connect(notifier, &QSocketNotifier::activated, parent, [onEnd = std::move(onEnd)] {
    char bytes[16];
    // Signals that pile up before the loop wakes are drained together and run onEnd once.
    while (read(SignalPipe[0], bytes, sizeof bytes) > 0) {
    }
    if (onEnd) onEnd();
  });
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int number : {SIGTERM, SIGINT, SIGHUP}) sigaction(number, &action, nullptr);
}
