// The words of the texts the rules put together for people to read (what rings, how late,
// what was missed): English unless a layer that knows the language shown gives its own.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

struct TShownWords {
  // Between the items of a list: "Wake, Tea".
  std::string Comma = ", ";
  // After a list cut short: " and 3 more".
  std::function<std::string(int64_t more)> AndMore = [](int64_t more) {
    return " and " + std::to_string(more) + " more";
  };
  // What follows times that ring late, after a dash: "12 minutes late".
  std::function<std::string(int minutes)> MinutesLate = [](int minutes) {
    return std::to_string(minutes) + (minutes == 1 ? " minute late" : " minutes late");
  };
  // The missed report around its list: "Missed: Tea (16:00)".
  std::function<std::string(const std::string& list)> Missed = [](const std::string& list) {
    return "Missed: " + list;
  };
  std::function<std::string(const std::string& name, const std::string& when)> NamedAt =
      [](const std::string& name, const std::string& when) { return name + " (" + when + ")"; };
  // After a list of the missed: ", and 8 more before Sat 3 Dec"; with none listed: "8 before
  // Sat 3 Dec".
  std::function<std::string(int64_t more, const std::string& day)> AndMoreBefore =
      [](int64_t more, const std::string& day) {
        return ", and " + std::to_string(more) + " more before " + day;
      };
  std::function<std::string(int64_t count, const std::string& day)> CountBefore =
      [](int64_t count, const std::string& day) {
        return std::to_string(count) + " before " + day;
      };
  // Sunday first.
  std::array<std::string, 7> Weekdays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  std::array<std::string, 12> Months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // "Sat 07:30"; "Sat 3 Dec" (day of the month, then the month's word).
  std::function<std::string(const std::string& weekday, const std::string& clock)> DayAndClock =
      [](const std::string& weekday, const std::string& clock) { return weekday + " " + clock; };
  std::function<std::string(const std::string& weekday, int day, const std::string& month)> Date =
      [](const std::string& weekday, int day, const std::string& month) {
        return weekday + " " + std::to_string(day) + " " + month;
      };
  // The time left: "in 2 d 3 h 1 min" from its parts; "now" for none.
  std::string Now = "now";
  std::function<std::string(int64_t days)> DaysLeft = [](int64_t days) {
    return std::to_string(days) + " d";
  };
  std::function<std::string(int64_t hours)> HoursLeft = [](int64_t hours) {
    return std::to_string(hours) + " h";
  };
  std::function<std::string(int64_t minutes)> MinutesLeft = [](int64_t minutes) {
    return std::to_string(minutes) + " min";
  };
  std::function<std::string(const std::string& parts)> In = [](const std::string& parts) {
    return "in " + parts;
  };
  // "Next: Wake, Mon 07:30, in 9 h 12 min".
  std::function<std::string(const std::string& name, const std::string& when,
                            const std::string& in)>
      Next = [](const std::string& name, const std::string& when, const std::string& in) {
        return "Next: " + name + ", " + when + ", " + in;
      };
  // "Skips Mon 07:30".
  std::function<std::string(const std::string& when)> Skips = [](const std::string& when) {
    return "Skips " + when;
  };
};
