// What an alert says of what rings, bounded, the missed report, each in the words given, and
// how an edited alarm list pairs with the list before it.
#include <gtest/gtest.h>

#include "../support/utc_seconds.h"
#include "alert_text.h"

namespace {

// Words that are no English, so that a word the texts still take from elsewhere shows.
TShownWords MarkedWords() {
  TShownWords w;
  w.Comma = " | ";
  w.AndMore = [](int64_t more) { return " +" + std::to_string(more); };
  w.MinutesLate = [](int minutes) { return "late:" + std::to_string(minutes); };
  w.Missed = [](const std::string& list) { return "MISSED[" + list + "]"; };
  w.NamedAt = [](const std::string& name, const std::string& when) { return name + "@" + when; };
  w.AndMoreBefore = [](int64_t more, const std::string& day) {
    return " +" + std::to_string(more) + "<" + day;
  };
  w.CountBefore = [](int64_t count, const std::string& day) {
    return std::to_string(count) + "<" + day;
  };
  w.Weekdays = {"d0", "d1", "d2", "d3", "d4", "d5", "d6"};
  w.Months = {"m1", "m2", "m3", "m4", "m5", "m6", "m7", "m8", "m9", "m10", "m11", "m12"};
  w.DayAndClock = [](const std::string& weekday, const std::string& clock) {
    return weekday + "/" + clock;
  };
  w.Date = [](const std::string& weekday, int day, const std::string& month) {
    return weekday + "." + std::to_string(day) + "." + month;
  };
  return w;
}

TEST(AlertText, NamesAreBounded) {
  EXPECT_EQ(AlertNames({}), "");
  EXPECT_EQ(AlertNames({"Wake"}), "Wake");
  EXPECT_EQ(AlertNames({"A", "B", "C", "D", "E"}), "A, B, C, D, E");
  EXPECT_EQ(AlertNames({"A", "B", "C", "D", "E", "F", "G"}), "A, B, C, D, E and 2 more");
  EXPECT_EQ(AlertNames({"A", "B", "C"}, 1), "A and 2 more");
}

TEST(AlertText, TimesSayEachTimeOnceAndHowLateOncePerLateness) {
  struct TCase {
    std::vector<TAlertTime> Times;
    const char* Said;
  };
  const TCase cases[] = {
      {{{"07:30", 0}}, "07:30"},
      {{{"07:30", 1}}, "07:30 \u2014 1 minute late"},
      {{{"07:30", 12}, {"07:30", 12}}, "07:30 \u2014 12 minutes late"},
      {{{"07:25", 5}, {"07:30", 0}, {"07:30", 0}}, "07:25 \u2014 5 minutes late, 07:30"},
      {{{"02:00", 3}, {"02:30", 3}, {"03:00", 3}}, "02:00, 02:30, 03:00 \u2014 3 minutes late"},
      {{{"01", 0}, {"02", 0}, {"03", 0}, {"04", 0}, {"05", 0}, {"06", 2}, {"07", 0}},
       "01, 02, 03, 04, 05 and 2 more"},
  };
  for (const TCase& c : cases) EXPECT_EQ(AlertTimes(c.Times), c.Said);
}

TEST(AlertText, EveryWordComesFromTheWordsGiven) {
  const TShownWords w = MarkedWords();
  EXPECT_EQ(AlertNames({"A", "B", "C"}, 2, w), "A | B +1");
  EXPECT_EQ(AlertTimes({{"07:25", 5}, {"07:30", 0}, {"07:35", 0}}, 2, w),
            "07:25 \u2014 late:5 | 07:30 +1");

  // Monday 14 December 2026 at 09:00, in local minutes (which count as UTC's do).
  const auto minute = [](int day, int hour, int min) {
    return UtcSeconds(2026, 12, day, hour, min, 0) / 60;
  };
  const int64_t now = minute(14, 9, 0);
  std::vector<TDueOccurrence> missed(3);
  missed[0].Name = "Wake";
  missed[0].Minute = minute(14, 7, 30);
  missed[1].Name = "Tea";
  missed[1].Minute = minute(13, 16, 0);
  missed[2].Name = "Nap";
  missed[2].Minute = minute(12, 13, 0);
  EXPECT_EQ(MissedReport(missed, now, 2, 4, minute(7, 9, 0), w),
            "MISSED[Wake@07:30 | Tea@d0/16:00 +1 +4<d1.7.m12]");
  EXPECT_EQ(MissedReport({}, now, 10, 3, minute(7, 9, 0), w), "MISSED[3<d1.7.m12]");
}

TEST(AlarmEdits, PairTheListsAsTheDialogChangesThem) {
  const TAlarmKey a{"A", "07:00", "1111111"}, b{"B", "08:00", "1111111"},
      c{"C", "09:00", "0111110"};
  const TAlarmKey b2{"B", "08:15", "1111111"}, renamed{"Bee", "08:00", "1111111"};
  using TEdits = std::vector<std::optional<size_t>>;
  struct TCase {
    const char* What;
    std::vector<TAlarmKey> Before, After;
    TEdits Edits;
  };
  const TCase cases[] = {
      {"unchanged", {a, b, c}, {a, b, c}, {0, 1, 2}},
      {"one edited in place", {a, b, c}, {a, b2, c}, {0, 1, 2}},
      {"renamed", {a, b, c}, {a, renamed, c}, {0, 1, 2}},
      {"one deleted", {a, b, c}, {a, c}, {0, std::nullopt, 1}},
      {"one added", {a, b}, {a, b, c}, {0, 1}},
      {"cleared", {a, b}, {}, {std::nullopt, std::nullopt}},
      {"reordered", {a, b, c}, {c, a, b}, {1, 2, 0}},
      {"identical twins, one deleted", {a, a, b}, {a, b}, {0, std::nullopt, 1}},
  };
  for (const TCase& c : cases) EXPECT_EQ(AlarmEdits(c.Before, c.After), c.Edits) << c.What;
}

}  // namespace
