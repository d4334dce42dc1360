/*
 * Checks how a machine description is put together from system text files and a memory size. Two
 * tests feed text straight to the parsers for the OS name and the CPU model; the others run the
 * whole collection against an in-memory source, so results do not depend on the host. A source
 * that is absent or unusable affects its own field only, which then takes a default.
 */
#include "diagnostics/diag_env.h"

#include <gtest/gtest.h>

#include <map>

namespace vellicor {
namespace {

// A path not in the map reads as nullopt and memory starts unset, so a fresh object stands for a
// machine that reveals nothing.
class FakeSources : public MachineSources {
 public:
  std::map<std::string, std::string> files;
  std::optional<std::uint64_t> memory;
  int reads = 0;
  std::optional<std::string> read_file(const std::string& path) override {
    ++reads;
    auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return it->second;
  }
  std::optional<std::uint64_t> total_memory_bytes() override { return memory; }
};

// Quotes are removed, escapes inside double quotes are undone and outer blanks are trimmed, even
// those within the quotes. In the fourth case \" becomes " and \$x becomes $x, with no variable
// expansion.
TEST(OsRelease, ReadsPrettyNameWithShellQuoting) {
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n", "Debian GNU/Linux 12 (bookworm)"},
      {"PRETTY_NAME='Fedora Linux 39'\n", "Fedora Linux 39"},
      {"PRETTY_NAME=Arch\n", "Arch"},
      {"PRETTY_NAME=\"Say \\\"hi\\\" \\$x\"", "Say \"hi\" $x"},
      {"  PRETTY_NAME=\"  padded  \"  \n", "padded"},
      {"NAME=Debian\nVERSION=12\n", std::nullopt},
      {"# PRETTY_NAME=\"commented\"\n", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(os_release_pretty_name(text), expected) << text;
}

TEST(CpuInfo, TakesTheFirstModelName) {
  EXPECT_EQ(cpuinfo_model_name("processor\t: 0\nvendor_id\t: GenuineIntel\nmodel name\t: Intel(R) Xeon(R) CPU  \n"
                               "processor\t: 1\nmodel name\t: Other\n"),
            "Intel(R) Xeon(R) CPU");
  // A missing model name gives an empty string here, whereas a missing OS name gives nullopt.
  EXPECT_EQ(cpuinfo_model_name("processor : 0\nHardware : BCM2835\n"), "");
}

TEST(CollectMachineInfo, BuildsTheRecordFromItsSources) {
  FakeSources src;
  src.files["/etc/os-release"] = "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n";
  src.files["/sys/class/dmi/id/product_name"] = "Standard PC (Q35 + ICH9, 2009)\n";
  src.files["/proc/cpuinfo"] = "model name : AMD EPYC 7B13\n";
  src.memory = 16ull << 30;
  DiagEnv env = collect_machine_info(src);
  // The raw strings need the x delimiter because the text itself contains )" after "bookworm" and
  // "2009". Comparing the dump also fixes the key order. 16 << 30 bytes divided by 2^20 gives
  // 16384.
  EXPECT_EQ(
      diag_env_to_json(env).dump(),
      R"x({"os":"Debian GNU/Linux 12 (bookworm)","arch":"x86_64","deviceModel":"Standard PC (Q35 + ICH9, 2009)",)x"
      R"x("cpu":"AMD EPYC 7B13","memoryMb":16384})x");
}

TEST(CollectMachineInfo, FallsBackFieldByField) {
  FakeSources src;
  src.files["/usr/lib/os-release"] = "PRETTY_NAME=\"From usr lib\"\n";
  // These bytes are not valid UTF-8, so the CPU field is left empty.
  src.files["/proc/cpuinfo"] = "model name : \xff\xfe\n";
  // One byte short of 1 MiB: the size is rounded down, giving 0.
  src.memory = (1u << 20) - 1;
  DiagEnv env = collect_machine_info(src);
  EXPECT_EQ(env.os, "From usr lib");
  EXPECT_EQ(env.device_model, "");
  EXPECT_EQ(env.cpu, "");
  EXPECT_EQ(env.memory_mb, 0u);

  FakeSources none;
  DiagEnv bare = collect_machine_info(none);
  EXPECT_EQ(bare, (DiagEnv{"Linux", "x86_64", "", "", 0}));

  FakeSources no_pretty;
  // The file exists but has no PRETTY_NAME, which leads to the same default as having no file.
  no_pretty.files["/etc/os-release"] = "NAME=Debian\n";
  EXPECT_EQ(collect_machine_info(no_pretty).os, "Linux");
}

}  // namespace
}  // namespace vellicor
