// The state file that outlives the process: a round trip, and damaged, foreign or unwritable
// files that never stop the start.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <limits>
#include <string>

#include "../support/temp_folder.h"
#include "state_file.h"

namespace {

class StateFile : public testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(Dir.empty()); }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(Dir + "/" + name, std::ios::binary) << text;
  }
  TTempFolder Folder{"state"};
  const std::string Dir = Folder.Path();
};

TEST_F(StateFile, WhatIsWrittenIsReadBackWhateverTheNames) {
  TKeptState state;
  state.LastAlive = 1797000000;
  state.Notice = ":1.42 7 0";
  state.Walked.push_back({29000000, 29010080, 604800, 0});
  state.Walked.push_back({28000000, 28000000, 9000000, 9000000});
  const TAlertMember wake{"Wake up, now", "07:30", "0111110", true};
  const TAlertMember odd{"50% ", "7 30", "", true};  // a hand-edited file's oddities
  const TAlertMember lines{"two\nlines", "07:31", "1111111", true};
  const TAlertMember timer{"Timer 1", "07:29", "", false};
  state.Snoozes.push_back({TKeptAlert::Snooze, 1797000600, {wake, odd}});
  state.Snoozes.push_back({TKeptAlert::Snooze, 1797000660, {timer}});
  state.Unanswered.push_back({TKeptAlert::Alarm, 1797000000, {lines}});
  state.Unanswered.push_back({TKeptAlert::Timer, 1797000010, {timer}});
  state.Skips.insert({{"Wake up, now", "07:30", "0111110"}, 29950050});
  state.Skips.insert({{"50% ", "7 30", ""}, 29950110});
  state.Countdowns = {{1, 1797000900}, {2, 1797003600}};
  const std::string path = Dir + "/deeper/state";
  std::string error;
  ASSERT_TRUE(WriteStateFile(path, state, &error)) << error;
  struct stat st {};
  ASSERT_EQ(stat((Dir + "/deeper").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  const std::optional<TKeptState> back = ReadStateFile(path, &error);
  ASSERT_TRUE(back) << error;
  TKeptState expected = state;
  expected.Unanswered[0].Members[0].Name = "two lines";  // one line each
  EXPECT_EQ(*back, expected);
}

TEST_F(StateFile, TheFirstVersionsFileIsRead) {
  Write("state",
        "dawnrook-state 1\nalive 1797000000\nrung 29949990 07:30 1111111 Wake\n"
        "rung 29949000 07:31 0111110 Tea up\nsnooze 1797000600 07:30 Alpha, Beta\n");
  std::string error;
  const std::optional<TKeptState> state = ReadStateFile(Dir + "/state", &error);
  ASSERT_TRUE(state) << error;
  EXPECT_EQ(state->LastAlive, 1797000000);
  // What it had rung, and what lay between, up to the minute alive, as walked.
  ASSERT_EQ(state->Walked.size(), 1u);
  EXPECT_EQ(state->Walked[0].From, 29949000);
  EXPECT_EQ(state->Walked[0].To, LocalMinuteOf(1797000000));
  ASSERT_EQ(state->Snoozes.size(), 1u);
  EXPECT_EQ(state->Snoozes[0].DueWall, 1797000600);
  EXPECT_EQ(state->Snoozes[0].Members,
            (std::vector<TAlertMember>{{"Alpha, Beta", "07:30", "", false}}));
}

TEST_F(StateFile, TenThousandAlarmsRungForAWeekKeepTheFileSmall) {
  // What matters of them is the span walked; the snooze of all of them names each.
  TKeptState state;
  state.LastAlive = 1797000000;
  state.Walked.push_back({LocalMinuteOf(1797000000) - 8 * 1440, LocalMinuteOf(1797000000), 0, 0});
  TKeptAlert snooze{TKeptAlert::Snooze, 1797000600, {}};
  for (int i = 0; i < 10000; ++i)
    snooze.Members.push_back({"Alarm " + std::to_string(i), "07:30", "1111111", true});
  state.Snoozes.push_back(snooze);
  const std::string text = SerializeState(state);
  EXPECT_LT(text.size(), 500u * 1024);
  Write("state", text);
  std::string error;
  const std::optional<TKeptState> back = ReadStateFile(Dir + "/state", &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, state);
}

TEST_F(StateFile, WhatIsWrittenNeverOutgrowsTheReader) {
  // Beyond the limit the oldest spans go first, then the last alerts; what is left is read.
  TKeptState state;
  state.LastAlive = 1797000000;
  for (int i = 0; i < 400; ++i) state.Walked.push_back({i * 10LL, i * 10LL + 5, 400 - i, 400 - i});
  TKeptAlert snooze{TKeptAlert::Snooze, 1797000600, {}};
  for (int i = 0; i < 300; ++i)
    snooze.Members.push_back({std::string(40, 'x') + std::to_string(i), "07:30", "1111111", true});
  for (int i = 0; i < 3; ++i) state.Snoozes.push_back(snooze);
  const size_t limit = SerializeState(state).size() - 4000;
  const std::string text = SerializeState(state, limit);
  ASSERT_LE(text.size(), limit);
  const std::optional<TKeptState> back = ParseState(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Snoozes, state.Snoozes);  // every alert fits; spans made the room
  ASSERT_FALSE(back->Walked.empty());
  EXPECT_LT(back->Walked.size(), state.Walked.size());
  for (const TKeptSpan& span : back->Walked)
    EXPECT_GE(span.From, 400 * 10 - back->Walked.size() * 10);
  const std::string tight = SerializeState(state, 40000);
  ASSERT_LE(tight.size(), 40000u);
  const std::optional<TKeptState> fewer = ParseState(tight);
  ASSERT_TRUE(fewer);
  EXPECT_LT(fewer->Snoozes.size(), 3u);
  EXPECT_TRUE(fewer->Walked.empty());
}

TEST_F(StateFile, AMissingFileIsNoErrorAndABadOneSaysWhy) {
  std::string error = "x";
  EXPECT_FALSE(ReadStateFile(Dir + "/none", &error));
  EXPECT_EQ(error, "");
  struct TCase {
    std::string Text;
  };
  const TCase cases[] = {
      {""},                                                         // empty
      {"[OSD]\nEnable=1\n"},                                        // someone else's file
      {"dawnrook-state 1\nalive soon\n"},                           // damaged
      {"dawnrook-state 1\nrung x 07:30 1 A\n"},                     // damaged
      {"dawnrook-state 1\nsomething 1\n"},                          // a newer kind of line
      {"dawnrook-state 2\nwalked 1 2 3\n"},                         // damaged
      {"dawnrook-state 2\nunanswered nap 60\nmember 07:30 - A\n"},  // of no known kind
      {"dawnrook-state 2\nmember 07:30 - A\n"},                     // a member of nothing
      {"dawnrook-state 3\n"},                                       // a newer version
      // Numbers no clock gives: before 1970 or past the year 9999, or past what an int64
      // holds.
      {"dawnrook-state 1\nalive -9223372036854775808\n"},
      {"dawnrook-state 1\nalive 253402300800\n"},
      {"dawnrook-state 1\nsnooze 9223372036854775807 07:30 Wake\n"},
      {"dawnrook-state 1\nrung 9223372036854775807 07:30 1111111 Wake\n"},
      {"dawnrook-state 2\nalive -60\n"},
      {"dawnrook-state 2\nalive 9223372036854775808\n"},
      {"dawnrook-state 2\nsnooze -9223372036854775808\nmember 07:30 - Wake\n"},
      {"dawnrook-state 2\nunanswered alarm 253402300800\nmember 07:30 1111111 Wake\n"},
      {"dawnrook-state 2\nwalked -9223372036854775808 29949990 0 0\n"},
      {"dawnrook-state 2\nwalked 29949990 9223372036854775807 0 0\n"},
      {"dawnrook-state 2\nwalked 29949990 29949995 9223372036854775807 0\n"},
      {"dawnrook-state 2\nwalked 29949990 29949995 0 -1\n"},
      {"dawnrook-state 2\nwalked 29949995 29949990 0 0\n"},  // ends before it begins
      {"dawnrook-state 2\nskip 9223372036854775807 07:30 0111110 Wake\n"},
      {"dawnrook-state 2\nskip -4223371679 07:30 0111110 Wake\n"},
      {"dawnrook-state 2\ncountdown 1 -1\n"},
      {"dawnrook-state 2\ncountdown 1 253402300800\n"},
      {"dawnrook-state 2\ncountdown 3 1800000000\n"},  // no such countdown
  };
  for (const TCase& c : cases) {
    Write("state", c.Text);
    EXPECT_FALSE(ReadStateFile(Dir + "/state", &error)) << c.Text;
    EXPECT_FALSE(error.empty()) << c.Text;
  }
  ASSERT_EQ(mkfifo((Dir + "/pipe").c_str(), 0600), 0);
  EXPECT_FALSE(ReadStateFile(Dir + "/pipe", &error));  // returns at once
  EXPECT_EQ(error, "not a regular file");
}

TEST_F(StateFile, TheEdgesOfTheYearsAClockGivesAreReadAndWrittenSo) {
  // A zone west of Greenwich puts the first minutes of 1970 before the local calendar's start.
  const std::string text =
      "dawnrook-state 2\nalive 253402300799\nsnooze 0\nmember 07:30 - Wake\n"
      "unanswered alarm 253402300799\nmember 23:59 1111111 Late\n"
      "walked -300 4223371679 0 253402300799\n";
  const std::optional<TKeptState> state = ParseState(text);
  ASSERT_TRUE(state);
  EXPECT_EQ(state->LastAlive, 253402300799);
  EXPECT_EQ(state->Walked, (std::vector<TKeptSpan>{{-300, 4223371679, 0, 253402300799}}));
  ASSERT_EQ(state->Snoozes.size(), 1u);
  EXPECT_EQ(state->Snoozes[0].DueWall, 0);
  ASSERT_EQ(state->Unanswered.size(), 1u);
  EXPECT_EQ(state->Unanswered[0].DueWall, 253402300799);
  EXPECT_EQ(SerializeState(*state), text);
  // A span's age grown past any clock's (a clock sent back and forth over restarts) is written
  // as one the reader still takes.
  TKeptState aged = *state;
  aged.Walked[0].FromAge = std::numeric_limits<int64_t>::max() / 2;
  const std::optional<TKeptState> back = ParseState(SerializeState(aged));
  ASSERT_TRUE(back);
  ASSERT_EQ(back->Walked.size(), 1u);
  EXPECT_EQ(back->Walked[0].FromAge, 253402300799);
}

TEST_F(StateFile, APlaceThatCannotBeWrittenIsReported) {
  TKeptState state;
  state.LastAlive = 60;
  std::string error;
  Write("file", "x");  // a file where the folder should be
  EXPECT_FALSE(WriteStateFile(Dir + "/file/state", state, &error));
  EXPECT_FALSE(error.empty());
  ASSERT_EQ(mkdir((Dir + "/taken").c_str(), 0700), 0);  // a folder where the file should be
  EXPECT_FALSE(WriteStateFile(Dir + "/taken", state, &error));
  EXPECT_FALSE(error.empty());
  struct stat st {};
  EXPECT_NE(stat((Dir + "/taken.new").c_str(), &st), 0);  // nothing left behind
}

}  // namespace
