/*
 * Trims the heap, asking glibc to keep no spare top padding.
 */
#include "memory_release.h"

#include <malloc.h>

void ReleaseIdleMemory() {
  malloc_trim(0);
}
