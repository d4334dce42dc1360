/*
 * Collects the machine description from a MachineSources and keeps one copy for the process behind
 * a mutex. collect_machine_info reads the texts, passes them to the two parsers and falls back to
 * a default field by field, so one missing source does not stop the rest. Collecting does not fill
 * the cache: the caller looks there first, collects on a miss and then stores the result.
 */
#include "diagnostics/diag_env.h"

#include <sys/sysinfo.h>

#include <mutex>

#include "platform/file_io.h"
#include "text/utf8.h"
#include "text/white_space.h"

namespace vellicor {

namespace {

constexpr const char* kBuildArch =
#if defined(__x86_64__)
    "x86_64";
#elif defined(__aarch64__)
    "aarch64";
#elif defined(__i386__)
    "x86";
#else
    "unknown";
#endif

std::string trim(std::string_view s) { return std::string(trim_white_space(s)); }

// Treating invalid UTF-8 like an unreadable file keeps such bytes out of the strings that
// diag_env_to_json puts into JSON.
std::optional<std::string> read_utf8(MachineSources& sources, const std::string& path) {
  auto text = sources.read_file(path);
  if (!text || !is_valid_utf8(*text)) return std::nullopt;
  return text;
}

// One os-release value: double quotes take backslash escapes of $ " \ `,
// single quotes are literal, bare text ends at white space.
std::string unquote_os_release(std::string_view v) {
  std::string out;
  std::size_t i = 0;
  // Quoted and bare stretches may follow one another and are joined: "Foo "'Bar' x gives Foo Bar,
  // because the blank outside quotes ends the value. A quote that is never closed runs to the end
  // of the text.
  while (i < v.size()) {
    char c = v[i];
    if (c == '"') {
      for (++i; i < v.size() && v[i] != '"'; ++i) {
        // Steps over the backslash so that the character after it is copied as it is; an escaped
        // double quote therefore does not end the stretch. A backslash that is the last character
        // is kept.
        if (v[i] == '\\' && i + 1 < v.size()) ++i;
        out += v[i];
      }
      ++i;
    } else if (c == '\'') {
      for (++i; i < v.size() && v[i] != '\''; ++i) out += v[i];
      ++i;
    } else if (c == '\\' && i + 1 < v.size()) {
      out += v[i + 1];
      i += 2;
    } else if (c == ' ' || c == '\t') {
      break;
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

class LinuxMachineSources : public MachineSources {
 public:
  std::optional<std::string> read_file(const std::string& path) override { return read_file_bytes(path); }
  std::optional<std::uint64_t> total_memory_bytes() override {
    struct sysinfo info {};
    if (sysinfo(&info) != 0) return std::nullopt;
    // totalram counts units of mem_unit bytes. Widening before the multiplication keeps the
    // product from overflowing where unsigned long has 32 bits.
    return static_cast<std::uint64_t>(info.totalram) * info.mem_unit;
  }
};

struct EnvCache {
  std::mutex mutex;
  std::optional<DiagEnv> env;
};

EnvCache& env_cache() {
  static EnvCache cache;
  return cache;
}

}  // namespace

json diag_env_to_json(const DiagEnv& env) {
  json out = json::object();
  out["os"] = env.os;
  out["arch"] = env.arch;
  out["deviceModel"] = env.device_model;
  out["cpu"] = env.cpu;
  out["memoryMb"] = env.memory_mb;
  return out;
}

MachineSources& linux_machine_sources() {
  static LinuxMachineSources sources;
  return sources;
}

std::optional<std::string> os_release_pretty_name(const std::string& text) {
  std::optional<std::string> found;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = trim(std::string_view(text).substr(pos, end - pos));
    // A later PRETTY_NAME line replaces an earlier one, as an assignment in a shell would. 12 is
    // the length of "PRETTY_NAME=".
    if (line.rfind("PRETTY_NAME=", 0) == 0) found = trim(unquote_os_release(std::string_view(line).substr(12)));
    pos = end + 1;
  }
  return found;
}

std::string cpuinfo_model_name(const std::string& text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string_view line = std::string_view(text).substr(pos, end - pos);
    auto colon = line.find(':');
    // The key is trimmed because /proc/cpuinfo pads it with a tab before the colon. Only the first
    // colon splits the line, so a value may contain more of them.
    if (colon != std::string_view::npos && trim(line.substr(0, colon)) == "model name")
      return trim(line.substr(colon + 1));
    pos = end + 1;
  }
  return std::string();
}

DiagEnv collect_machine_info(MachineSources& sources) {
  DiagEnv env;
  env.os = "Linux";
  for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
    auto text = read_utf8(sources, path);
    if (!text) continue;
    if (auto name = os_release_pretty_name(*text)) env.os = *name;
    // The first file that can be read decides, even when it has no PRETTY_NAME; the second path is
    // tried only if the first is unreadable or not UTF-8.
    break;
  }
  env.arch = kBuildArch;
  env.device_model = trim(read_utf8(sources, "/sys/class/dmi/id/product_name").value_or(""));
  env.cpu = cpuinfo_model_name(read_utf8(sources, "/proc/cpuinfo").value_or(""));
  // The shift divides by 1,048,576: 8,589,934,592 bytes become 8192, and an unknown size becomes
  // 0.
  env.memory_mb = sources.total_memory_bytes().value_or(0) >> 20;
  return env;
}

std::optional<DiagEnv> cached_diag_env() {
  auto& cache = env_cache();
  std::lock_guard<std::mutex> lock(cache.mutex);
  return cache.env;
}

void cache_diag_env(const DiagEnv& env) {
  auto& cache = env_cache();
  std::lock_guard<std::mutex> lock(cache.mutex);
  // Keeping the first record means that two callers which both collected cannot change what later
  // lookups see.
  if (!cache.env) cache.env = env;
}

}  // namespace vellicor
