// Desktop notifications for the alert: one that says what rings, with Stop and Snooze where
// the server offers actions, and one for alarms that were missed.
#pragma once

#include <functional>
#include <string>

class TNotifier {
 public:
  virtual ~TNotifier() = default;
  // Shows the alert's notification, replacing the earlier one.
  virtual void ShowAlert(const std::string& summary, const std::string& body) = 0;
  // A countdown's alert: a notification of its own, which never replaces an alarm's.
  virtual void ShowTimerAlert(const std::string& summary, const std::string& body) {
    ShowAlert(summary, body);
  }
  // The alert ended another way: its notifications close.
  virtual void CloseAlert() = 0;
  virtual void ShowMissed(const std::string& summary, const std::string& body) = 0;
  // The alert's notification as the server knows it, "" when none is shown: what a later run
  // needs to close it (OnHandleChanged tells when it changes).
  virtual std::string AlertHandle() const { return {}; }
  // Closes the notification an earlier run left open, if the server that showed it still
  // does; never one of another server or another program.
  virtual void CloseLeftOver(const std::string& handle) { (void)handle; }
  // What is planned, one notification of each kind, a new one replacing the last: an alarm
  // coming ("Wake at 07:30", with Skip) and the pending snoozes ("Wake snoozed until 07:40",
  // with Dismiss). action: the key OnAction gets; caption: its button.
  enum TNoticeKind { Ahead, Snoozed };
  virtual void ShowNotice(TNoticeKind kind, const std::string& summary, const std::string& action,
                          const std::string& caption) {
    (void)kind, (void)summary, (void)action, (void)caption;
  }
  virtual void CloseNotice(TNoticeKind kind) { (void)kind; }
  // "stop" or "snooze" from the alert's notification, or a notice's action.
  std::function<void(const std::string& action)> OnAction;
  std::function<void()> OnHandleChanged;
};
