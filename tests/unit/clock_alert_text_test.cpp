// What an alert says of what rings, bounded, and how an edited alarm list pairs with the list
// before it.
#include <gtest/gtest.h>

#include "alert_text.h"

namespace {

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
