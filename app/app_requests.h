// The running program's answers to the requests with arguments. Alarms are added and switched
// on or off through the settings store exactly as the dialog does it (an open dialog shows the
// change at once) and saved at once; a refused write takes the change back and says so.
// Skipping, countdowns and dismissing a snooze need the engine's parts for them and are
// answered as not available yet.
#pragma once

#include <optional>
#include <vector>

#include "local_time.h"
#include "remote_requests.h"

class TCountdowns;
class TSettingsStore;
struct TAlarmEntry;

class TAppRequests : public TRemoteRequests {
 public:
  // wall: the clock the schedule reads (the system's when empty).
  TAppRequests(TSettingsStore& store, const TCountdowns& countdowns, TWallClock wall = {});

  TReply Handle(const TRequest& request) override;

 private:
  TReply List(bool json) const;
  TReply Add(const TRequest& request);
  TReply Switch(const std::string& name, bool on);
  // Saves the alarms, or puts the ones before back when the file cannot be written.
  std::optional<TReply> SaveOrUndo(const std::vector<TAlarmEntry>& before);
  int64_t Now() const;

  TSettingsStore& Store;
  const TCountdowns& Countdowns;
  TWallClock Wall;
};
