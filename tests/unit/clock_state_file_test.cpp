// The state file that outlives the process: a round trip, and damaged, foreign or unwritable
// files that never stop the start.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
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
  state.Rung.push_back({29000000, {"Wake up, now", "07:30", "0111110"}});
  state.Rung.push_back({29000001, {"50% ", "7 30", ""}});  // a hand-edited file's oddities
  state.Rung.push_back({29000002, {"two\nlines", "07:31", "1111111"}});
  state.Snoozes.push_back({1797000600, "Alpha, Beta", "07:30"});
  const std::string path = Dir + "/deeper/state";
  std::string error;
  ASSERT_TRUE(WriteStateFile(path, state, &error)) << error;
  struct stat st {};
  ASSERT_EQ(stat((Dir + "/deeper").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  const std::optional<TKeptState> back = ReadStateFile(path, &error);
  ASSERT_TRUE(back) << error;
  TKeptState expected = state;
  expected.Rung[2].Alarm.Name = "two lines";  // one line each
  EXPECT_EQ(*back, expected);
}

TEST_F(StateFile, AMissingFileIsNoErrorAndABadOneSaysWhy) {
  std::string error = "x";
  EXPECT_FALSE(ReadStateFile(Dir + "/none", &error));
  EXPECT_EQ(error, "");
  struct TCase {
    std::string Text;
  };
  const TCase cases[] = {
      {""},                                      // empty
      {"[OSD]\nEnable=1\n"},                     // someone else's file
      {"dawnrook-state 1\nalive soon\n"},        // damaged
      {"dawnrook-state 1\nrung x 07:30 1 A\n"},  // damaged
      {"dawnrook-state 1\nsomething 1\n"},       // a newer kind of line
      {"dawnrook-state 2\n"},                    // a newer version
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
