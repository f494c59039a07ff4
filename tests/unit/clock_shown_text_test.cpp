// The rules' texts for people to read: English without a translation, the translation's
// once one is handed in, and their values filled in one pass.
#include <gtest/gtest.h>

#include "countdown_duration.h"
#include "shown_text.h"

namespace {

TEST(ShownText, ValuesAreFilledOnceAndAsTheyAre) {
  struct TCase {
    const char* Text;
    std::vector<std::string> Values;
    const char* Filled;
  };
  const TCase cases[] = {
      {"option '%1' needs %2", {"--add", "a name"}, "option '--add' needs a name"},
      {"%2 before %1", {"a", "b"}, "b before a"},
      {"'%1' %2", {"%2", "x"}, "'%2' x"},  // a value is never read for placeholders
      {"0% and %3", {"a"}, "0% and %3"},   // no value: left as written
      {"ends in %", {"a"}, "ends in %"},
  };
  for (const TCase& c : cases) EXPECT_EQ(FillText(c.Text, c.Values), c.Filled) << c.Text;
}

TEST(ShownText, TheTranslationHandedInIsUsedByTheRules) {
  EXPECT_EQ(ShownText("Countdown", "is empty"), "is empty");
  SetTextTranslation([](const char* context, const char* source) {
    return std::string(context) == "Countdown" ? "[" + std::string(source) + "]"
                                               : std::string(source);
  });
  std::string why;
  EXPECT_FALSE(ParseCountdownDuration("", &why));
  EXPECT_EQ(why, "[is empty]");
  EXPECT_EQ(ShownText("Other", "text"), "text");
  SetTextTranslation(nullptr);
  EXPECT_FALSE(ParseCountdownDuration("", &why));
  EXPECT_EQ(why, "is empty");
}

}  // namespace
