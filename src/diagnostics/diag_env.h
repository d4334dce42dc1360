// The machine description answered by diag_env, gathered once per process
// from Linux sources:
//   os          PRETTY_NAME of /etc/os-release (else /usr/lib/os-release),
//               unquoted and trimmed; "Linux" when neither file is readable,
//               is not UTF-8 or has no PRETTY_NAME;
//   arch        the architecture the program was built for ("x86_64");
//   deviceModel /sys/class/dmi/id/product_name, trimmed; empty when unreadable;
//   cpu         the first "model name" of /proc/cpuinfo, trimmed; empty when none;
//   memoryMb    total memory (sysinfo) in MiB, the remainder dropped; 0 when
//               unknown.
// Texts that are not valid UTF-8 count as unreadable. Nothing fails.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/app_error.h"

namespace vellicor {

struct DiagEnv {
  std::string os;
  std::string arch;
  std::string device_model;
  std::string cpu;
  std::uint64_t memory_mb = 0;

  bool operator==(const DiagEnv&) const = default;
};

// {"os","arch","deviceModel","cpu","memoryMb"} in that order.
json diag_env_to_json(const DiagEnv& env);

// Where the description comes from; tests replace it.
class MachineSources {
 public:
  virtual ~MachineSources() = default;
  // The whole file, or nullopt when it cannot be read.
  virtual std::optional<std::string> read_file(const std::string& path) = 0;
  // Total physical memory in bytes, or nullopt when unknown.
  virtual std::optional<std::uint64_t> total_memory_bytes() = 0;
};

// The real sources: the file system and sysinfo().
MachineSources& linux_machine_sources();

// The PRETTY_NAME value of an os-release text (shell-style quoting and
// backslash escapes removed), or nullopt when absent.
std::optional<std::string> os_release_pretty_name(const std::string& text);
// The value of the first "model name" line of a /proc/cpuinfo text, trimmed;
// empty when none.
std::string cpuinfo_model_name(const std::string& text);

DiagEnv collect_machine_info(MachineSources& sources);

// The process-wide once-cell: the first stored record stays.
std::optional<DiagEnv> cached_diag_env();
// Stores env unless a record is already cached.
void cache_diag_env(const DiagEnv& env);

}  // namespace vellicor
