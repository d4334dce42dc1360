// How the process's allocator treats large blocks.
//
// Picture work allocates blocks of several megabytes for every picture: the
// file's bytes, the decoded rows, the JPEG encoder's coefficients. By
// default the C library maps each such block fresh from the system and
// unmaps it when it is freed, so every page of the next one is faulted in
// again; on a virtual machine that took longer than the decoding itself.
// keep_freed_memory_for_reuse makes blocks below 32 MiB come from the heap
// and keeps up to 64 MiB of free memory at the top of a heap, so that the
// next picture reuses the pages of the last. Call it once, first thing in
// main, before any thread starts.
#pragma once

namespace vellicor {

void keep_freed_memory_for_reuse();

}  // namespace vellicor
