// What this process may use of the machine: processors and memory, read
// from the kernel each time they are asked for.
#pragma once

#include <cstdint>
#include <optional>

#include "app/parallel_map.h"

namespace vellicor {

// The processors this process may run on (its CPU affinity); nothing when
// they cannot be read.
std::optional<unsigned> usable_processors();

// The physical memory of the machine in bytes; nothing when unknown.
std::optional<std::uint64_t> physical_memory();

// The address space this process may still map under its RLIMIT_AS (the
// limit less the current virtual size); nothing when there is no limit or
// it cannot be read.
std::optional<std::uint64_t> address_space_left();

// The limits for decoding pictures in this process now: one worker per
// usable processor (at most max_workers when given); as memory budget a
// quarter of the physical memory, or half of the address space still left
// under RLIMIT_AS when that is less (1 GiB when neither is known).
ParallelLimits decode_limits(std::optional<std::size_t> max_workers = std::nullopt);

}  // namespace vellicor
