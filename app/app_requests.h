// The running program's answers to the requests with arguments. Alarms are added and switched
// on or off through the settings store exactly as the dialog does it (an open dialog shows the
// change at once) and saved at once; a refused write takes the change back and says so.
// Skips, countdowns and snoozes go to the engine, which keeps them.
#pragma once

#include <QCoreApplication>

#include <optional>
#include <vector>

#include "remote_requests.h"

class TAlarmEngine;
class TSettingsStore;
struct TAlarmEntry;

class TAppRequests : public TRemoteRequests {
  Q_DECLARE_TR_FUNCTIONS(TAppRequests)

 public:
  TAppRequests(TSettingsStore& store, TAlarmEngine& engine);

  TReply Handle(const TRequest& request) override;

 private:
  TReply List(bool json) const;
  TReply Add(const TRequest& request);
  TReply Switch(const std::string& name, bool on);
  TReply Skip(const std::string& name);
  TReply Dismiss(const std::string& name);
  TReply Timer(int timer, const std::string& duration);
  TReply TimerStop(int timer);
  // Saves the alarms, or puts the ones before back when the file cannot be written.
  std::optional<TReply> SaveOrUndo(const std::vector<TAlarmEntry>& before);
  int64_t Now() const;

  TSettingsStore& Store;
  TAlarmEngine& Engine;
};
