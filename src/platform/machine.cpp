/*
 * Queries the kernel for processors, memory and address space, and combines the answers into
 * limits for parallel decoding. Each query yields nothing when its source fails, and decode_limits
 * then falls back to one worker or a fixed budget.
 */
#include "platform/machine.h"

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace vellicor {

std::optional<unsigned> usable_processors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return std::nullopt;
  int n = CPU_COUNT(&set);
  if (n <= 0) return std::nullopt;
  return static_cast<unsigned>(n);
}

std::optional<std::uint64_t> physical_memory() {
  long pages = ::sysconf(_SC_PHYS_PAGES);
  long page = ::sysconf(_SC_PAGESIZE);
  if (pages <= 0 || page <= 0) return std::nullopt;
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(page);
}

std::optional<std::uint64_t> address_space_left() {
  struct rlimit limit {};
  if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return std::nullopt;
  std::FILE* statm = std::fopen("/proc/self/statm", "re");
  if (!statm) return std::nullopt;
  unsigned long long pages = 0;
  // The first number in statm is the total virtual size in pages, the quantity that RLIMIT_AS
  // restricts.
  int read = std::fscanf(statm, "%llu", &pages);
  std::fclose(statm);
  long page = ::sysconf(_SC_PAGESIZE);
  if (read != 1 || page <= 0) return std::nullopt;
  std::uint64_t used = pages * static_cast<std::uint64_t>(page);
  // The process may already be at or over a limit lowered later; 0 then avoids an unsigned wrap.
  return used >= limit.rlim_cur ? 0 : limit.rlim_cur - used;
}

ParallelLimits decode_limits(std::optional<std::size_t> max_workers) {
  constexpr std::uint64_t kUnknownBudget = std::uint64_t{1} << 30;
  std::size_t workers = usable_processors().value_or(1);
  // A max_workers of 0 counts as 1, so at least one worker remains.
  if (max_workers) workers = std::min(workers, std::max<std::size_t>(*max_workers, 1));
  std::optional<std::uint64_t> budget;
  if (auto memory = physical_memory()) budget = *memory / 4;
  // With 16 GiB of memory and 6 GiB of address space left, the budget is min(4, 3) = 3 GiB; if
  // memory is unknown, half the space left stands alone.
  if (auto left = address_space_left()) budget = std::min(budget.value_or(*left / 2), *left / 2);
  return ParallelLimits{workers, budget.value_or(kUnknownBudget)};
}

}  // namespace vellicor
