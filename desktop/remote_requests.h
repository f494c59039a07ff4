// The running instance's side of the requests with arguments (list, add, switch on and off,
// skip, countdowns, dismiss a snooze). The command server checks a request's arguments as
// they came from outside and hands it to the program's handler, whose answer goes back to the
// caller as it is: a text, or a refusal or failure with its reason.
#pragma once

#include "requests.h"

class TRemoteRequests {
 public:
  virtual ~TRemoteRequests() = default;
  // Runs on the GUI thread, between ticks; the arguments have passed CheckRequest.
  virtual TReply Handle(const TRequest& request) = 0;
};
