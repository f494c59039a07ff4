// What --list prints, as text and as JSON, from a listing of alarms, snoozes and countdowns.
#include <gtest/gtest.h>

#include "../support/berlin_test.h"
#include "listing.h"
#include "shown_text.h"

namespace {

class Listing : public TBerlinTest {
 protected:
  // Sunday 13 December 2026, 22:18 in Berlin.
  const int64_t Now = Dec(13, 22, 18);
  const std::vector<TScheduledAlarm> Alarms = {
      {"Wake", "07:30", "0111110", true},
      {"Weekend", "09:30", "1000001", false},
      {"Tea \xe2\x98\x95", "16:00", "0000000", true},
      {"Bad", "7h", "1111111", true},
  };
  TListing Full() const {
    TListing listing;
    const TSkips skips = {{{"Wake", "07:30", "0111110"}, LocalMinuteOf(Dec(14, 7, 30))}};
    listing.Alarms = ListAlarms(Now, Alarms, skips);
    listing.Snoozes = {{"Early", Dec(13, 22, 26)}};
    listing.Countdowns = {{1, "Timer 1", "000:04:12", true, Now + 252},
                          {2, "Timer 2", "000:10:00", false, {}}};
    return listing;
  }
};

TEST_F(Listing, AlarmsCarryTheirNextOccurrenceWithSkipsPassedOver) {
  const std::vector<TListedAlarm> listed = Full().Alarms;
  ASSERT_EQ(listed.size(), 4u);
  EXPECT_EQ(listed[0].NextWall, Dec(15, 7, 30));  // Monday skipped: Tuesday
  EXPECT_EQ(listed[0].SkipMinute, LocalMinuteOf(Dec(14, 7, 30)));
  EXPECT_FALSE(listed[1].NextWall);  // switched off
  EXPECT_EQ(listed[2].NextWall, Dec(14, 16, 0));
  EXPECT_FALSE(listed[2].SkipMinute);
  EXPECT_FALSE(listed[3].NextWall);  // no time it could ring at
}

TEST_F(Listing, PlainTextLinesUpForAPerson) {
  EXPECT_EQ(
      ListingText(Full(), Now),
      "Alarms:\n"
      "  Wake     07:30  MO TU WE TH FR        on   next Tue 07:30, in 1 d 9 h 12 min"
      "  (Skips Mon 07:30)\n"
      "  Weekend  09:30  SU SA                 off\n"
      "  Tea \xe2\x98\x95    16:00  once                  on   next Mon 16:00, in 17 h 42 min\n"
      "  Bad      7h     SU MO TU WE TH FR SA  on   never rings\n"
      "Snoozes:\n"
      "  Early snoozed until Sun 22:26, in 8 min\n"
      "Countdowns:\n"
      "  Timer 1  000:04:12  running, runs out Sun 22:22\n"
      "  Timer 2  000:10:00  stopped\n");
  EXPECT_EQ(ListingText({}, Now), "Alarms: none\nSnoozes: none\n");
}

TEST_F(Listing, PlainTextIsInTheLanguageShownAndJsonStaysData) {
  const std::string json = ListingJson(Full(), Now);
  // Every text of its own marked, the days as the Alarms page shows them among them; the
  // columns line up on what is shown.
  SetTextTranslation(
      [](const char*, const char* source) { return "<" + std::string(source) + ">"; });
  TShownWords w;
  w.Weekdays = {"d0", "d1", "d2", "d3", "d4", "d5", "d6"};
  w.In = [](const std::string& parts) { return "IN " + parts; };
  w.Skips = [](const std::string& when) { return "SKIPS " + when; };
  const std::string text = ListingText(Full(), Now, w);
  const std::string unmarked = ListingJson(Full(), Now);
  SetTextTranslation(nullptr);
  EXPECT_EQ(text,
            "<Alarms:>\n"
            "  Wake     07:30  <MO> <TU> <WE> <TH> <FR>            <on>   "
            "<next d2 07:30, IN 1 d 9 h 12 min>  (SKIPS d1 07:30)\n"
            "  Weekend  09:30  <SU> <SA>                           <off>\n"
            "  Tea \xe2\x98\x95    16:00  <once>                              <on>   "
            "<next d1 16:00, IN 17 h 42 min>\n"
            "  Bad      7h     <SU> <MO> <TU> <WE> <TH> <FR> <SA>  <on>   <never rings>\n"
            "<Snoozes:>\n"
            "  <Early snoozed until d0 22:26, IN 8 min>\n"
            "<Countdowns:>\n"
            "  Timer 1  000:04:12  <running, runs out d0 22:22>\n"
            "  Timer 2  000:10:00  <stopped>\n");
  EXPECT_EQ(unmarked, json);
}

TEST_F(Listing, JsonForAScript) {
  EXPECT_EQ(ListingJson(Full(), Now),
            "{\"alarms\":["
            "{\"name\":\"Wake\",\"time\":\"07:30\",\"days\":[\"mo\",\"tu\",\"we\",\"th\",\"fr\"],"
            "\"once\":false,\"enabled\":true,\"next\":\"2026-12-15T07:30:00+01:00\","
            "\"next_in_seconds\":119520,\"skips\":\"Mon 07:30\"},"
            "{\"name\":\"Weekend\",\"time\":\"09:30\",\"days\":[\"su\",\"sa\"],\"once\":false,"
            "\"enabled\":false,\"next\":null,\"next_in_seconds\":null,\"skips\":null},"
            "{\"name\":\"Tea \xe2\x98\x95\",\"time\":\"16:00\",\"days\":[],\"once\":true,"
            "\"enabled\":true,\"next\":\"2026-12-14T16:00:00+01:00\",\"next_in_seconds\":63720,"
            "\"skips\":null},"
            "{\"name\":\"Bad\",\"time\":\"7h\",\"days\":[\"su\",\"mo\",\"tu\",\"we\",\"th\",\"fr\","
            "\"sa\"],\"once\":false,\"enabled\":true,\"next\":null,\"next_in_seconds\":null,"
            "\"skips\":null}],"
            "\"snoozes\":[{\"name\":\"Early\",\"until\":\"2026-12-13T22:26:00+01:00\","
            "\"in_seconds\":480}],"
            "\"countdowns\":[{\"timer\":1,\"remaining\":\"000:04:12\",\"running\":true,"
            "\"runs_out\":\"2026-12-13T22:22:12+01:00\"},"
            "{\"timer\":2,\"remaining\":\"000:10:00\",\"running\":false,\"runs_out\":null}]}\n");
  EXPECT_EQ(ListingJson({}, Now), "{\"alarms\":[],\"snoozes\":[],\"countdowns\":[]}\n");
}

TEST_F(Listing, JsonStringsEscapeWhatTheyMust) {
  struct TCase {
    std::string Text;
    const char* Json;
  };
  const TCase cases[] = {
      {"plain", "\"plain\""},
      {"say \"hi\"\\", "\"say \\\"hi\\\"\\\\\""},
      {"tab\there\nline", "\"tab\\u0009here\\u000aline\""},
      {std::string("nul\0x", 5), "\"nul\\u0000x\""},
      {"caf\xc3\xa9", "\"caf\xc3\xa9\""},
      {"bad \xff byte", "\"bad \\ufffd byte\""},
      {"cut \xe2\x82", "\"cut \\ufffd\\ufffd\""},
      {"surrogate \xed\xa0\x80", "\"surrogate \\ufffd\\ufffd\\ufffd\""},
      {"overlong \xc0\xaf", "\"overlong \\ufffd\\ufffd\""},
  };
  for (const TCase& c : cases) EXPECT_EQ(JsonString(c.Text), c.Json) << c.Text;
}

TEST_F(Listing, LocalTimesCarryTheZonesOffset) {
  EXPECT_EQ(LocalIsoTime(UtcSeconds(2026, 7, 1, 12, 0, 5)), "2026-07-01T14:00:05+02:00");
  Zone("America/St_Johns");
  EXPECT_EQ(LocalIsoTime(UtcSeconds(2026, 12, 1, 12, 0, 0)), "2026-12-01T08:30:00-03:30");
}

}  // namespace
