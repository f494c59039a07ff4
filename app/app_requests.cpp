#include "app_requests.h"

#include <algorithm>

#include "alarm_engine.h"
#include "alarm_plan.h"
#include "clock_logic.h"
#include "countdown_duration.h"
#include "countdowns.h"
#include "engine_words.h"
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

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

std::string S(const QString& text) {
  return text.toStdString();
}

std::string Quoted(const std::string& name) {
  return S(QCoreApplication::translate("TAppRequests", "'%1'", "a name in an answer").arg(Q(name)));
}

// What changed, then when it rings next.
std::string WithNext(const std::string& text, const std::string& next) {
  return S(
      QCoreApplication::translate("TAppRequests", "%1: %2", "what changed, then what rings next")
          .arg(Q(text), Q(next)));
}

TReply UnknownName(const std::string& name, const std::vector<TAlarmEntry>& alarms) {
  if (alarms.empty())
    return Refused(
        S(TAppRequests::tr("no alarm named %1: there are no alarms").arg(Q(Quoted(name)))));
  const TShownWords words = ShownWords();
  std::string known;
  for (size_t i = 0; i < alarms.size() && i < kNamesListed; ++i)
    known += (i ? words.Comma : std::string()) + Quoted(alarms[i].Name);
  if (alarms.size() > kNamesListed)
    known += words.AndMore(static_cast<int64_t>(alarms.size() - kNamesListed));
  return Refused(
      S(TAppRequests::tr("no alarm named %1 (alarms: %2)").arg(Q(Quoted(name)), Q(known))));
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
  return Failed(S(tr("%1 is not available in this version of the running instance")
                      .arg(Q(Quoted(std::string(VerbName(request.Verb)))))));
}

TReply TAppRequests::List(bool json) const {
  const int64_t now = Now();
  TListing listing;
  listing.Alarms = ListAlarms(now, Scheduled(Store.Settings().Alarms), Engine.Schedule().Skips());
  for (const TUpcoming& snooze : Engine.Schedule().SnoozesAhead())
    listing.Snoozes.push_back({snooze.Name, snooze.Wall});
  for (int timer = 1; timer <= 2; ++timer) {
    const TCountdown& c = Engine.Countdowns().Countdown(timer);
    listing.Countdowns.push_back({timer, TCountdowns::Name(timer), c.Display, c.Running,
                                  Engine.Countdowns().EndWall(timer, now, Engine.MonotonicNow())});
  }
  return Done(json ? ListingJson(listing, now) : ListingText(listing, now, ShownWords()));
}

std::optional<TReply> TAppRequests::SaveOrUndo(const std::vector<TAlarmEntry>& before) {
  std::string reason;
  if (Store.Save(&reason)) return std::nullopt;
  Store.SetAlarms(before);
  // The reason names the file too, as the dialog's message box shows it below the first line.
  const std::string named = Store.Path() + ": ";
  if (reason.starts_with(named)) reason.erase(0, named.size());
  return Failed(
      S(reason.empty()
            ? tr("Unable to write to %1; nothing changed").arg(Q(Store.Path()))
            : tr("Unable to write to %1: %2; nothing changed").arg(Q(Store.Path()), Q(reason))));
}

TReply TAppRequests::Add(const TRequest& request) {
  const std::vector<TAlarmEntry> before = Store.Settings().Alarms;
  const bool taken = std::any_of(before.begin(), before.end(),
                                 [&](const TAlarmEntry& a) { return a.Name == request.Name; });
  if (taken)
    return Refused(S(tr("an alarm named %1 is there already").arg(Q(Quoted(request.Name)))));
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
  std::string text = S(tr("Added %1 at %2").arg(Q(Quoted(alarm.Name)), Q(alarm.Time)));
  if (next) text = WithNext(text, NextText({alarm.Name, next->Wall}, now, ShownWords()));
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
  const QString which = named == 1
                            ? Q(Quoted(name))
                            : tr("%1 (%n alarms)", "one name, more alarms", static_cast<int>(named))
                                  .arg(Q(Quoted(name)));
  if (alarms != before) {
    Store.SetAlarms(alarms);
    if (std::optional<TReply> failed = SaveOrUndo(before)) return *failed;
  }
  std::string text = S((on ? tr("%1 is on") : tr("%1 is off")).arg(which));
  if (on) {
    const int64_t now = Now();
    std::vector<TScheduledAlarm> matching;
    for (const TAlarmEntry& a : Store.Settings().Alarms)
      if (a.Name == name) matching.push_back({a.Name, a.Time, a.DayMask, a.Enabled});
    if (const std::optional<TNextOccurrence> next = NextOccurrence(now, matching))
      text = WithNext(text, NextText({name, next->Wall}, now, ShownWords()));
  }
  return Done(text + "\n");
}

TReply TAppRequests::Skip(const std::string& name) {
  const std::vector<TAlarmEntry>& alarms = Store.Settings().Alarms;
  const TShownWords words = ShownWords();
  // "skips Mon 07:30" as the middle of a sentence.
  TShownWords skips = words;
  skips.Skips = [](const std::string& when) { return S(tr("skips %1").arg(Q(when))); };
  TShownWords skipsAlready = words;
  skipsAlready.Skips = [](const std::string& when) {
    return S(tr("skips %1 already").arg(Q(when)));
  };
  std::vector<std::string> skipped;
  bool named = false;
  QString why;
  for (size_t i = 0; i < alarms.size(); ++i) {
    const TAlarmEntry& a = alarms[i];
    if (a.Name != name) continue;
    named = true;
    if (const std::optional<int64_t> minute = Engine.SkippedMinute(i)) {
      skipped.push_back(SkipText(*minute, skipsAlready));
    } else if (const std::optional<TSkippedOccurrence> skip = Engine.SkipNext(i)) {
      skipped.push_back(SkipText(skip->Minute, skips));
    } else {
      why = !a.Enabled ? tr("%1 is off; nothing to skip")
            : AlarmRingsOnce(a.DayMask)
                ? tr("%1 rings once: switch it off with --disable instead; nothing to skip")
                : tr("%1 never rings; nothing to skip");
    }
  }
  if (!named) return UnknownName(name, alarms);
  if (skipped.empty()) return Refused(S(why.arg(Q(Quoted(name)))));
  std::string text = Quoted(name);
  for (size_t i = 0; i < skipped.size(); ++i) text += (i ? words.Comma : " ") + skipped[i];
  const int64_t now = Now();
  std::optional<int64_t> next;
  for (size_t i = 0; i < alarms.size(); ++i)
    if (alarms[i].Name == name)
      if (const std::optional<int64_t> at = Engine.NextRingOf(i); at && (!next || *at < *next))
        next = at;
  if (next) text = WithNext(text, NextText({name, *next}, now, words));
  return Done(text + "\n");
}

TReply TAppRequests::Dismiss(const std::string& name) {
  if (!Engine.DismissSnooze(name))
    return Refused(S(tr("no snooze of %1 is pending").arg(Q(Quoted(name)))));
  return Done(S(tr("The snooze of %1 is dismissed").arg(Q(Quoted(name)))) + "\n");
}

TReply TAppRequests::Timer(int timer, const std::string& duration) {
  const QString which = Q(TCountdowns::Name(timer));
  const std::optional<int64_t> seconds = ParseCountdownDuration(duration);
  if (!seconds) return Refused(S(tr("%1 is no length of time").arg(Q(Quoted(duration)))));
  const QString display = Q(Engine.Countdowns().Countdown(timer).Display);
  if (!Engine.StartCountdown(timer, *seconds))
    return Refused(S(tr("%1 runs already (%2 left): stop it first with --timer-stop %3")
                         .arg(which, display, QString::number(timer))));
  const int64_t now = Now();
  const QString runs = Q(Engine.Countdowns().Countdown(timer).Display);
  const auto end = Engine.Countdowns().EndWall(timer, now, Engine.MonotonicNow());
  return Done(S(end ? tr("%1 runs: %2, rings at %3").arg(which, runs, Q(LocalClockText(*end)))
                    : tr("%1 runs: %2").arg(which, runs)) +
              "\n");
}

TReply TAppRequests::TimerStop(int timer) {
  const QString which = Q(TCountdowns::Name(timer));
  const TCountdown& c = Engine.Countdowns().Countdown(timer);
  if (!c.Running) return Done(S(tr("%1 is not running").arg(which)) + "\n");
  Engine.Countdowns().StopOrResetCountdown(timer);
  return Done(S(tr("%1 stopped at %2").arg(which, Q(c.Display))) + "\n");
}
