// The beep worker: one short-lived thread per melody tone, so that the GUI thread never
// waits for a tone.
#pragma once

#include <QThread>
#include <functional>

class TSoundOutput;

class TTBeep final : public QThread {
  Q_OBJECT

 public:
  // Created suspended, the worker starts with Resume once its fields are set. sound must
  // outlive the worker.
  TTBeep(bool createSuspended, TSoundOutput* sound, QObject* parent = nullptr);
  // Waits for a thread that still runs (at most one tone), since a running QThread must
  // not be destroyed.
  ~TTBeep() override;

  void Resume() { start(); }

  int Frequency = 0;  // Hz
  int Duration = 0;   // ms
  // Called on the thread that owns the worker (the GUI thread) after Execute has returned.
  // It may destroy the worker once wait() has returned; the worker never frees itself.
  std::function<void(TTBeep* sender)> OnTerminate;

 protected:
  void run() override { Execute(); }

 private:
  void Execute();
  void SetName();

  TSoundOutput* Sound;
};
