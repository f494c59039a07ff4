#include "engine_words.h"

#include <QCoreApplication>
#include <QString>

#include "alert_text.h"

namespace {

std::string S(const QString& text) {
  return text.toStdString();
}

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

// English's "minute" and "minutes" are two texts, so that without a translation each reads as
// it always did; a translation gives each the plural forms its language has.
TShownWords ShownWords() {
  TShownWords w;
  w.Comma = S(QCoreApplication::translate("Alert", ", ", "between the items of a list"));
  w.AndMore = [](int64_t more) {
    const int n = static_cast<int>(more);
    return S(QCoreApplication::translate("Alert", " and %n more", "after a list cut short", n));
  };
  w.MinutesLate = [](int minutes) {
    return S(minutes == 1
                 ? QCoreApplication::translate("Alert", "%n minute late", nullptr, 1)
                 : QCoreApplication::translate("Alert", "%n minutes late", nullptr, minutes));
  };
  w.Missed = [](const std::string& list) {
    return QCoreApplication::translate("Missed", "Missed: %1").arg(Q(list)).toStdString();
  };
  w.NamedAt = [](const std::string& name, const std::string& when) {
    return QCoreApplication::translate("Missed", "%1 (%2)", "a missed alarm and when it was due")
        .arg(Q(name), Q(when))
        .toStdString();
  };
  w.AndMoreBefore = [](int64_t more, const std::string& day) {
    const int n = static_cast<int>(more);
    return QCoreApplication::translate("Missed", ", and %n more before %1", nullptr, n)
        .arg(Q(day))
        .toStdString();
  };
  w.CountBefore = [](int64_t count, const std::string& day) {
    const int n = static_cast<int>(count);
    return QCoreApplication::translate("Missed", "%n before %1", nullptr, n)
        .arg(Q(day))
        .toStdString();
  };
  static const char* const kWeekdays[] = {
      QT_TRANSLATE_NOOP("Days", "Sun"), QT_TRANSLATE_NOOP("Days", "Mon"),
      QT_TRANSLATE_NOOP("Days", "Tue"), QT_TRANSLATE_NOOP("Days", "Wed"),
      QT_TRANSLATE_NOOP("Days", "Thu"), QT_TRANSLATE_NOOP("Days", "Fri"),
      QT_TRANSLATE_NOOP("Days", "Sat")};
  static const char* const kMonths[] = {
      QT_TRANSLATE_NOOP("Days", "Jan"), QT_TRANSLATE_NOOP("Days", "Feb"),
      QT_TRANSLATE_NOOP("Days", "Mar"), QT_TRANSLATE_NOOP("Days", "Apr"),
      QT_TRANSLATE_NOOP("Days", "May"), QT_TRANSLATE_NOOP("Days", "Jun"),
      QT_TRANSLATE_NOOP("Days", "Jul"), QT_TRANSLATE_NOOP("Days", "Aug"),
      QT_TRANSLATE_NOOP("Days", "Sep"), QT_TRANSLATE_NOOP("Days", "Oct"),
      QT_TRANSLATE_NOOP("Days", "Nov"), QT_TRANSLATE_NOOP("Days", "Dec")};
  for (size_t i = 0; i < w.Weekdays.size(); ++i)
    w.Weekdays[i] = S(QCoreApplication::translate("Days", kWeekdays[i]));
  for (size_t i = 0; i < w.Months.size(); ++i)
    w.Months[i] = S(QCoreApplication::translate("Days", kMonths[i]));
  w.DayAndClock = [](const std::string& weekday, const std::string& clock) {
    return QCoreApplication::translate("Days", "%1 %2", "a weekday and a time of day")
        .arg(Q(weekday), Q(clock))
        .toStdString();
  };
  w.Date = [](const std::string& weekday, int day, const std::string& month) {
    return QCoreApplication::translate("Days", "%1 %2 %3", "weekday, day of the month, month")
        .arg(Q(weekday), QString::number(day), Q(month))
        .toStdString();
  };
  w.Now = S(QCoreApplication::translate("Plan", "now", "no time left before it rings"));
  w.DaysLeft = [](int64_t days) {
    return S(QCoreApplication::translate("Plan", "%1 d", "days left").arg(days));
  };
  w.HoursLeft = [](int64_t hours) {
    return S(QCoreApplication::translate("Plan", "%1 h", "hours left").arg(hours));
  };
  w.MinutesLeft = [](int64_t minutes) {
    return S(QCoreApplication::translate("Plan", "%1 min", "minutes left").arg(minutes));
  };
  w.In = [](const std::string& parts) {
    return S(
        QCoreApplication::translate("Plan", "in %1", "the time left: in 9 h 12 min").arg(Q(parts)));
  };
  w.Next = [](const std::string& name, const std::string& when, const std::string& in) {
    return S(QCoreApplication::translate("Plan", "Next: %1, %2, %3", "what rings next, when, in")
                 .arg(Q(name), Q(when), Q(in)));
  };
  w.Skips = [](const std::string& when) {
    return S(QCoreApplication::translate("Plan", "Skips %1").arg(Q(when)));
  };
  return w;
}

std::string ShownNames(const std::vector<std::string>& names) {
  return AlertNames(names, 5, ShownWords());
}
