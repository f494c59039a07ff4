// Snooze and the desktop notification of the alert.
#include <QSystemTrayIcon>

#include "aclock.h"
#include "notifier.h"

namespace {

// Base text of the tray tip; fromLatin1 reads it byte by byte, so it has to stay within Latin-1.
const char kToolTip[] = "Quorvane  Dawnrook";

// An alarm of 07:00 that rings 3 minutes late gives "07:00 — 3 minutes late"; one on time gives
// the bare time.
std::string AlertBody(const TAlertInfo& info) {
  std::string body = info.Time;
  if (info.LateMinutes > 0)
    body += " \u2014 " + std::to_string(info.LateMinutes) +
            (info.LateMinutes == 1 ? " minute late" : " minutes late");
  return body;
}

}  // namespace

bool TF_AClock::Snooze() {
  if (!Alerting) return false;
  // Copied before StopAlert, so the snooze doesn't depend on what stopping leaves in CurrentAlert.
  const TAlertInfo alert = CurrentAlert;
  StopAlert();
  const int minutes = CurrentSettings().SnoozeMinutes;
  // The due moment is on the monotonic clock, so setting the wall clock doesn't move it: 10
  // minutes add 600000 ms. The wall clock serves only the text in the tray tip. There is one slot,
  // and a new snooze replaces a pending one.
  SnoozeDueMs = ReadMonotonicMs() + minutes * 60000LL;
  SnoozedAlert = alert;
  SnoozedAlert.LateMinutes = 0;
  SnoozeUntil = LocalClockText(ReadWallSeconds() + minutes * 60LL);
  UpdateTrayToolTip();
  return true;
}

void TF_AClock::ScheduleSnooze() {
  if (!SnoozeDueMs) return;
  const TSnoozeState state =
      SnoozeDue(*SnoozeDueMs, ReadMonotonicMs(), CurrentSettings().LateLimit);
  if (state.Kind == TSnoozeState::NotYet) return;
  TAlertInfo info = SnoozedAlert;
  info.LateMinutes = state.LateMinutes;
  // The slot is emptied before the alert starts, so the next tick can't ring the same snooze
  // again.
  SnoozeDueMs.reset();
  SnoozeUntil.clear();
  UpdateTrayToolTip();
  if (state.Kind == TSnoozeState::Ring)
    StartAlert(info);
  else
    ShowMissed({info.Summary + " at " + SnoozedAlert.Time + " (snoozed)"});
}

void TF_AClock::NotifierAction(const std::string& action) {
  if (action == "stop" && Alerting)
    StopAlert();
  else if (action == "snooze")
    Snooze();
}

void TF_AClock::NotifyAlert(const TAlertInfo& info) {
  if (Deps.Notifier && CurrentSettings().Notify)
    Deps.Notifier->ShowAlert(info.Summary, AlertBody(info));
}

void TF_AClock::CloseAlertNotification() {
  // Notify isn't asked here: a notification shown before the option was switched off still gets
  // closed.
  if (Deps.Notifier) Deps.Notifier->CloseAlert();
}

void TF_AClock::ShowMissed(const std::vector<std::string>& lines) {
  if (!Deps.Notifier || !CurrentSettings().Notify || lines.empty()) return;
  std::string body;
  // The first line becomes the title, so the body starts at the second. The inner parentheses make
  // a std::string first; without them two char pointers would be added.
  for (size_t i = 1; i < lines.size(); ++i) body += (i > 1 ? "\n" : "") + ("Missed: " + lines[i]);
  Deps.Notifier->ShowMissed("Missed: " + lines.front(), body);
}

void TF_AClock::UpdateTrayToolTip() {
  QString tip = QString::fromLatin1(kToolTip);
  if (SnoozeDueMs) tip += QStringLiteral("\nSnoozed until ") + QString::fromStdString(SnoozeUntil);
  TrayIcon->setToolTip(tip);
}
