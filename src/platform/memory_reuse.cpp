#include "platform/memory_reuse.h"

#include <malloc.h>

namespace vellicor {

void keep_freed_memory_for_reuse() {
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
}

}  // namespace vellicor
