// How the process's allocator treats large blocks.
//
// Picture work allocates blocks of several megabytes for every picture: the
// file's bytes, the decoded rows, the JPEG encoder's coefficients. By
// default the C library maps each such block fresh from the system and
// unmaps it when it is freed, so every page of the next one is faulted in
// again; on a virtual machine that took longer than the decoding itself.
// keep_freed_memory_for_reuse makes blocks below 32 MiB come from the heap
// and keeps up to 64 MiB of free memory at the top of a heap, so that the
// next picture reuses the pages of the last. The processes the application
// starts get the same setting through GLIBC_TUNABLES, unless the user set
// that: the web engine's page process decodes pictures and draws pages of
// 18 MB for the documents, and faulting them in afresh took a tenth of a
// book's PDF export. Call it once, first thing in main, before any thread
// starts (it changes the environment).
#pragma once

namespace vellicor {

// The GLIBC_TUNABLES value of the setting above.
inline constexpr const char* kMemoryReuseTunables =
    "glibc.malloc.mmap_threshold=33554432:glibc.malloc.trim_threshold=67108864";

void keep_freed_memory_for_reuse();

}  // namespace vellicor
