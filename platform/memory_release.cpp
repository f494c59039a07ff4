#include "memory_release.h"

#include <malloc.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstdio>

#ifndef MADV_PAGEOUT
#define MADV_PAGEOUT 21  // Linux 5.4; older kernels refuse it, which changes nothing
#endif

void ReleaseIdleMemory() {
  malloc_trim(0);
  FILE* maps = std::fopen("/proc/self/maps", "re");
  if (!maps) return;
  char line[4096];
  while (std::fgets(line, sizeof line, maps)) {
    uintptr_t start = 0;
    uintptr_t end = 0;
    char perms[5] = {};
    int path = 0;
    if (std::sscanf(line, "%lx-%lx %4s %*s %*s %*s %n", &start, &end, perms, &path) < 3) continue;
    // Files only, and only mappings nobody writes: a private mapping's written pages are
    // the process's own data, and a shared writable one belongs to someone else as well.
    if (path == 0 || line[path] != '/' || perms[1] == 'w' || end <= start) continue;
    madvise(reinterpret_cast<void*>(start), end - start, MADV_PAGEOUT);
  }
  std::fclose(maps);
}
