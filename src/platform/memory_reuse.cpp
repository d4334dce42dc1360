/*
 * Applies malloc limits that must match kMemoryReuseTunables, where 32 << 20 is written 33554432.
 */
#include "platform/memory_reuse.h"

#include <malloc.h>

#include <cstdlib>

namespace vellicor {

void keep_freed_memory_for_reuse() {
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  setenv("GLIBC_TUNABLES", kMemoryReuseTunables, 0);
}

}  // namespace vellicor
