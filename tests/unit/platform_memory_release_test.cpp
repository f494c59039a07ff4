// Giving memory back: the clean pages of a mapped file leave the process, and nothing that
// was written is lost.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "memory_release.h"

namespace {

// Maps a 4 MiB temporary file privately, calls ReleaseIdleMemory and checks the kernel's resident
// figure for that one mapping. The fixture supplies the synced file, Map and Touch bring its pages
// in, and ResidentKb measures them. One test expects clean pages to go and to read back the same;
// the other expects written pages and heap data to stay.
constexpr size_t kSize = 4 << 20;

// Resident kB of the mapping that starts at addr, from /proc/self/smaps.
long ResidentKb(const void* addr) {
  char start[32];
  std::snprintf(start, sizeof start, "%lx-", reinterpret_cast<unsigned long>(addr));
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  bool inMapping = false;
  while (std::getline(smaps, line)) {
    // A mapping's block opens with its address range, so the first Rss line after the matching
    // header belongs to it.
    if (line.rfind(start, 0) == 0) {
      inMapping = true;
    } else if (inMapping && line.rfind("Rss:", 0) == 0) {
      return std::stol(line.substr(4));
    }
  }
  return -1;
}

class MemoryRelease : public testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/dawnrook-memrelease-XXXXXX";
    Fd = mkstemp(name);
    ASSERT_GE(Fd, 0);
    // The open descriptor keeps the file alive without its name, so nothing stays in /tmp even if
    // a test aborts.
    unlink(name);
    const std::vector<char> bytes(kSize, 'a');
    ASSERT_EQ(write(Fd, bytes.data(), bytes.size()), static_cast<ssize_t>(kSize));
    ASSERT_EQ(fsync(Fd), 0);  // clean pages, as a library's are
  }
  void TearDown() override { close(Fd); }

  char* Map(int protection) {
    void* p = mmap(nullptr, kSize, protection, MAP_PRIVATE, Fd, 0);
    EXPECT_NE(p, MAP_FAILED);
    return p == MAP_FAILED ? nullptr : static_cast<char*>(p);
  }
  static long Touch(const char* p) {
    long sum = 0;
    // Reading one byte faults in its whole page, and volatile keeps the compiler from dropping the
    // reads. Over the untouched file, 1024 reads of 'a' (97) sum to 99328.
    for (size_t i = 0; i < kSize; i += 4096) sum += static_cast<volatile const char*>(p)[i];
    return sum;
  }

  int Fd = -1;
};

TEST_F(MemoryRelease, CleanFilePagesLeaveAndComeBackWhenRead) {
  char* code = Map(PROT_READ);
  ASSERT_NE(code, nullptr);
  const long sum = Touch(code);
  // The mapping is 4096 kB: at least 3072 must be resident here, and fewer than 1024 after the
  // release.
  ASSERT_GE(ResidentKb(code), static_cast<long>(kSize / 1024) * 3 / 4);
  if (madvise(code, 4096, 21) != 0 && errno == EINVAL) GTEST_SKIP() << "kernel without pageout";
  ReleaseIdleMemory();
  EXPECT_LT(ResidentKb(code), static_cast<long>(kSize / 1024) / 4);
  EXPECT_EQ(Touch(code), sum);
  munmap(code, kSize);
}

TEST_F(MemoryRelease, WrittenPagesAndTheHeapKeepTheirContent) {
  char* data = Map(PROT_READ | PROT_WRITE);
  ASSERT_NE(data, nullptr);
  std::memset(data, 'b', kSize);  // the process's own copy now, unlike the file
  std::vector<char> heap(kSize, 'c');
  ReleaseIdleMemory();
  EXPECT_EQ(data[0], 'b');
  EXPECT_EQ(data[kSize - 1], 'b');
  EXPECT_GE(ResidentKb(data), static_cast<long>(kSize / 1024) * 3 / 4);
  EXPECT_EQ(heap[kSize / 2], 'c');
  munmap(data, kSize);
}

}  // namespace
