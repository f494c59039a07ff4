// Something other than a regular file where config.cfg should be: the load neither blocks
// nor reads it, says why naming the path, and the file is never written over.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>

#include "../support/temp_folder.h"
#include "profile_file.h"

namespace {

namespace fs = std::filesystem;

struct TLoaded {
  std::string Problem;
  std::optional<std::string> Value;
  bool Saved = false;
};

// Loads path on a thread of its own, so that a load that blocks fails the test instead of
// hanging it; a pipe's reader is then let go by opening the pipe for writing.
TLoaded LoadGuarded(const std::string& path) {
  auto load = std::async(std::launch::async, [path] {
    TProfileFile file(path);
    TLoaded loaded{file.LoadProblem(), file.ReadRaw("Position", "Left")};
    file.WriteInteger("Position", "Left", 5);
    loaded.Saved = file.UpdateFile();
    return loaded;
  });
  if (load.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
    ADD_FAILURE() << "loading " << path << " blocked";
    const int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (writer >= 0) close(writer);
  }
  return load.get();
}

TEST(SpecialConfigFile, IsRefusedWithoutBlocking) {
  const TTempFolder folder("special");
  ASSERT_FALSE(folder.Path().empty());
  const std::string dir = folder.Path();
  const std::string fifo = dir + "/fifo.cfg";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  fs::create_symlink(fifo, dir + "/to-fifo.cfg");
  fs::create_symlink("/dev/zero", dir + "/to-zero.cfg");
  fs::create_directory(dir + "/folder.cfg");

  struct Case {
    const char* Name;
    fs::file_type Kind;  // what must still be there afterwards
  };
  const Case cases[] = {
      {"fifo.cfg", fs::file_type::fifo},
      {"to-fifo.cfg", fs::file_type::fifo},
      {"to-zero.cfg", fs::file_type::character},
      {"folder.cfg", fs::file_type::directory},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string path = dir + "/" + c.Name;
    const TLoaded loaded = LoadGuarded(path);
    EXPECT_NE(loaded.Problem.find(path), std::string::npos) << loaded.Problem;
    EXPECT_NE(loaded.Problem.find("not a regular file"), std::string::npos) << loaded.Problem;
    EXPECT_EQ(loaded.Value, std::nullopt);
    EXPECT_FALSE(loaded.Saved);
    EXPECT_EQ(fs::status(path).type(), c.Kind);
  }

  // A regular file, and a missing one, load with no problem.
  const std::string plain = dir + "/plain.cfg";
  ASSERT_TRUE(LoadGuarded(plain).Problem.empty());
  const TLoaded written = LoadGuarded(plain);
  EXPECT_TRUE(written.Problem.empty());
  EXPECT_EQ(written.Value, "5");
  EXPECT_TRUE(written.Saved);
  fs::remove_all(dir);
}

}  // namespace
