#include "app_requests.h"

#include <algorithm>

#include "alarm_engine.h"
#include "alarm_plan.h"
#include "clock_logic.h"
#include "countdown_duration.h"
#include "countdowns.h"
#include "listing.h"
#include "settings.h"
#include "settings_store.h"

namespace {

// How many alarm names a refusal lists, so that a script's error stays one line.
constexpr size_t kNamesListed = 10;

std::vector<TScheduledAlarm> Scheduled(const std::vector<TAlarmEntry>& alarms) {
  std::vector<TScheduledAlarm> scheduled;
  for (const TAlarmEntry& a : alarms) scheduled.push_back({a.Name, a.Time, a.DayMask, a.Enabled});
  return scheduled;
}

// "Skips Mon 07:30" as the middle of a sentence.
std::string Lowered(std::string text) {
  if (!text.empty() && text[0] == 'S') text[0] = 's';
  return text;
}

std::string Quoted(const std::string& name) {
  return "'" + name + "'";
}

TReply UnknownName(const std::string& name, const std::vector<TAlarmEntry>& alarms) {
  if (alarms.empty()) return Refused("no alarm named " + Quoted(name) + ": there are no alarms");
  std::string known;
  for (size_t i = 0; i < alarms.size() && i < kNamesListed; ++i)
    known += (i ? ", " : "") + Quoted(alarms[i].Name);
  if (alarms.size() > kNamesListed)
    known += " and " + std::to_string(alarms.size() - kNamesListed) + " more";
  return Refused("no alarm named " + Quoted(name) + " (alarms: " + known + ")");
}

}  // namespace

TAppRequests::TAppRequests(TSettingsStore& store, TAlarmEngine& engine)
    : Store(store), Engine(engine) {}

int64_t TAppRequests::Now() const {
  return Engine.WallNow();
}

TReply TAppRequests::Handle(const TRequest& request) {
  switch (request.Verb) {
    case TVerb::List:
      return List(request.Json);
    case TVerb::Add:
      return Add(request);
    case TVerb::Enable:
      return Switch(request.Name, true);
    case TVerb::Disable:
      return Switch(request.Name, false);
    case TVerb::Skip:
      return Skip(request.Name);
    case TVerb::Timer:
      return Timer(request.Timer, request.Duration);
    case TVerb::TimerStop:
      return TimerStop(request.Timer);
    case TVerb::Dismiss:
      return Dismiss(request.Name);
  }
  return Failed("'" + std::string(VerbName(request.Verb)) +
                "' is not available in this version of the running instance");
}

TReply TAppRequests::List(bool json) const {
  const int64_t now = Now();
  TListing listing;
  listing.Alarms = ListAlarms(now, Scheduled(Store.Settings().Alarms), Engine.Schedule().Skips());
  for (const TUpcoming& snooze : Engine.Schedule().SnoozesAhead())
    listing.Snoozes.push_back({snooze.Name, snooze.Wall});
  for (int timer = 1; timer <= 2; ++timer) {
    const TCountdown& c = Engine.Countdowns().Countdown(timer);
    listing.Countdowns.push_back({timer, c.Display, c.Running,
                                  Engine.Countdowns().EndWall(timer, now, Engine.MonotonicNow())});
  }
  return Done(json ? ListingJson(listing, now) : ListingText(listing, now));
}

std::optional<TReply> TAppRequests::SaveOrUndo(const std::vector<TAlarmEntry>& before) {
  std::string reason;
  if (Store.Save(&reason)) return std::nullopt;
  Store.SetAlarms(before);
  // The reason names the file too, as the dialog's message box shows it below the first line.
  const std::string named = Store.Path() + ": ";
  if (reason.starts_with(named)) reason.erase(0, named.size());
  return Failed("Unable to write to " + Store.Path() + (reason.empty() ? "" : ": " + reason) +
                "; nothing changed");
}

TReply TAppRequests::Add(const TRequest& request) {
  const std::vector<TAlarmEntry> before = Store.Settings().Alarms;
  const bool taken = std::any_of(before.begin(), before.end(),
                                 [&](const TAlarmEntry& a) { return a.Name == request.Name; });
  if (taken) return Refused("an alarm named " + Quoted(request.Name) + " is there already");
  TAlarmEntry alarm;
  alarm.Name = request.Name;
  alarm.Time = AlarmTimeOf(request.Time).value_or(request.Time);
  alarm.DayMask = request.DayMask;
  alarm.DaysText = BuildDaysText(alarm.DayMask);
  alarm.Enabled = true;  // as ADD/OK ticks a new alarm
  std::vector<TAlarmEntry> alarms = before;
  alarms.push_back(alarm);
  Store.SetAlarms(alarms);
  if (std::optional<TReply> failed = SaveOrUndo(before)) return *failed;
  const int64_t now = Now();
  const std::optional<TNextOccurrence> next =
      NextOccurrence(now, Scheduled({Store.Settings().Alarms.back()}));
  std::string text = "Added " + Quoted(alarm.Name) + " at " + alarm.Time;
  if (next) text += ": " + NextText({alarm.Name, next->Wall}, now);
  return Done(text + "\n");
}

TReply TAppRequests::Switch(const std::string& name, bool on) {
  const std::vector<TAlarmEntry> before = Store.Settings().Alarms;
  std::vector<TAlarmEntry> alarms = before;
  size_t named = 0;
  for (TAlarmEntry& a : alarms) {
    if (a.Name != name) continue;
    a.Enabled = on;
    ++named;
  }
  if (named == 0) return UnknownName(name, before);
  const std::string which =
      named == 1 ? Quoted(name) : Quoted(name) + " (" + std::to_string(named) + " alarms)";
  if (alarms != before) {
    Store.SetAlarms(alarms);
    if (std::optional<TReply> failed = SaveOrUndo(before)) return *failed;
  }
  std::string text = which + (on ? " is on" : " is off");
  if (on) {
    const int64_t now = Now();
    std::vector<TScheduledAlarm> matching;
    for (const TAlarmEntry& a : Store.Settings().Alarms)
      if (a.Name == name) matching.push_back({a.Name, a.Time, a.DayMask, a.Enabled});
    if (const std::optional<TNextOccurrence> next = NextOccurrence(now, matching))
      text += ": " + NextText({name, next->Wall}, now);
  }
  return Done(text + "\n");
}

TReply TAppRequests::Skip(const std::string& name) {
  const std::vector<TAlarmEntry>& alarms = Store.Settings().Alarms;
  std::vector<std::string> skipped;
  bool named = false;
  std::string why;
  for (size_t i = 0; i < alarms.size(); ++i) {
    const TAlarmEntry& a = alarms[i];
    if (a.Name != name) continue;
    named = true;
    if (const std::optional<int64_t> minute = Engine.SkippedMinute(i)) {
      skipped.push_back(SkipText(*minute) + " already");
    } else if (const std::optional<TSkippedOccurrence> skip = Engine.SkipNext(i)) {
      skipped.push_back(SkipText(skip->Minute));
    } else {
      why = !a.Enabled                  ? " is off"
            : AlarmRingsOnce(a.DayMask) ? " rings once: switch it off with --disable instead"
                                        : " never rings";
    }
  }
  if (!named) return UnknownName(name, alarms);
  if (skipped.empty()) return Refused(Quoted(name) + why + "; nothing to skip");
  std::string text = Quoted(name);
  for (size_t i = 0; i < skipped.size(); ++i) text += (i ? ", " : " ") + Lowered(skipped[i]);
  const int64_t now = Now();
  std::optional<int64_t> next;
  for (size_t i = 0; i < alarms.size(); ++i)
    if (alarms[i].Name == name)
      if (const std::optional<int64_t> at = Engine.NextRingOf(i); at && (!next || *at < *next))
        next = at;
  if (next) text += ": " + NextText({name, *next}, now);
  return Done(text + "\n");
}

TReply TAppRequests::Dismiss(const std::string& name) {
  if (!Engine.DismissSnooze(name)) return Refused("no snooze of " + Quoted(name) + " is pending");
  return Done("The snooze of " + Quoted(name) + " is dismissed\n");
}

TReply TAppRequests::Timer(int timer, const std::string& duration) {
  const std::string which = TCountdowns::Name(timer);
  const std::optional<int64_t> seconds = ParseCountdownDuration(duration);
  if (!seconds) return Refused("'" + duration + "' is no length of time");
  if (!Engine.StartCountdown(timer, *seconds))
    return Refused(which + " runs already (" + Engine.Countdowns().Countdown(timer).Display +
                   " left): stop it first with --timer-stop " + std::to_string(timer));
  const int64_t now = Now();
  std::string text = which + " runs: " + Engine.Countdowns().Countdown(timer).Display;
  if (const auto end = Engine.Countdowns().EndWall(timer, now, Engine.MonotonicNow()))
    text += ", rings at " + LocalClockText(*end);
  return Done(text + "\n");
}

TReply TAppRequests::TimerStop(int timer) {
  const std::string which = TCountdowns::Name(timer);
  const TCountdown& c = Engine.Countdowns().Countdown(timer);
  if (!c.Running) return Done(which + " is not running\n");
  Engine.Countdowns().StopOrResetCountdown(timer);
  return Done(which + " stopped at " + c.Display + "\n");
}
