/*
 * Works out the program's directories from environment variables, with the home directory behind
 * data, cache and documents. resolve_app_paths gathers the set for the application, while
 * private_temp_dir is also called alone, as by the part file journal. A directory that cannot be
 * determined is nullopt; private_temp_dir returns an error instead.
 */
#include "platform/paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace vellicor {
namespace fs = std::filesystem;

namespace {

std::optional<fs::path> env_dir(const char* name) {
  const char* v = std::getenv(name);
  // A relative value counts as unset, as the XDG specification asks; it would otherwise depend on
  // the working directory.
  if (!v || !*v || v[0] != '/') return std::nullopt;
  return fs::path(v);
}

// The XDG user-dirs entry (XDG_DOCUMENTS_DIR="$HOME/Documents").
std::optional<fs::path> xdg_user_dir(const char* key) {
  auto home = home_dir();
  if (!home) return std::nullopt;
  fs::path config = env_dir("XDG_CONFIG_HOME").value_or(*home / ".config");
  std::ifstream in(config / "user-dirs.dirs");
  std::string line;
  std::string prefix = std::string(key) + "=\"";
  while (std::getline(in, line)) {
    if (line.rfind(prefix, 0) != 0) continue;
    std::string v = line.substr(prefix.size());
    if (!v.empty() && v.back() == '"') v.pop_back();
    // With home /home/u, $HOME/Documents becomes /home/u/Documents: substr(5) drops the five
    // characters of $HOME.
    if (v.rfind("$HOME", 0) == 0) v = home->string() + v.substr(5);
    if (v.empty() || v[0] != '/') return std::nullopt;
    fs::path p(v);
    if (p == *home) return std::nullopt;  // unset entries point at home itself
    return p;
  }
  return std::nullopt;
}

}  // namespace

std::optional<fs::path> home_dir() {
  if (auto h = env_dir("HOME")) return h;
  struct passwd* pw = getpwuid(getuid());
  if (pw && pw->pw_dir && pw->pw_dir[0] == '/') return fs::path(pw->pw_dir);
  return std::nullopt;
}

std::optional<fs::path> app_data_dir() {
  if (auto d = env_dir("XDG_DATA_HOME")) return *d / kBundleId;
  if (auto h = home_dir()) return *h / ".local" / "share" / kBundleId;
  return std::nullopt;
}

std::optional<fs::path> app_cache_dir() {
  if (auto d = env_dir("XDG_CACHE_HOME")) return *d / kBundleId;
  if (auto h = home_dir()) return *h / ".cache" / kBundleId;
  return std::nullopt;
}

std::optional<fs::path> documents_dir() {
  if (auto d = xdg_user_dir("XDG_DOCUMENTS_DIR")) {
    std::error_code ec;
    if (fs::is_directory(*d, ec)) return d;
  }
  return home_dir();
}

Result<fs::path> private_temp_dir() {
  fs::path dir;
  if (auto run = env_dir("XDG_RUNTIME_DIR")) {
    dir = *run / "vellicor";
  } else {
    dir = fs::path("/tmp") / ("vellicor-" + std::to_string(getuid()));
  }
  if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
    return app_error_with_path("SYS.OPEN_FAILED", std::strerror(errno), dir.string());
  struct stat st {};
  // lstat does not follow a symbolic link, so a link fails the S_ISDIR test below even when it
  // points at a directory of this user.
  if (lstat(dir.c_str(), &st) != 0) return app_error_with_path("SYS.OPEN_FAILED", std::strerror(errno), dir.string());
  if (!S_ISDIR(st.st_mode) || st.st_uid != getuid())
    return app_error_with_path("SYS.OPEN_FAILED", "临时目录不属于当前用户", dir.string());
  // Runs after the ownership test. An existing directory with mode 0755 has 0055 left under the
  // mask and is narrowed to 0700.
  if ((st.st_mode & 0077) != 0 && chmod(dir.c_str(), 0700) != 0)
    return app_error_with_path("SYS.OPEN_FAILED", std::strerror(errno), dir.string());
  return dir;
}

AppPaths resolve_app_paths() {
  AppPaths paths;
  paths.app_data = app_data_dir();
  paths.cache = app_cache_dir();
  paths.home = home_dir();
  auto temp = private_temp_dir();
  if (temp.ok()) {
    paths.temp = temp.value();
  } else {
    // mkdtemp replaces the six X in place, so templ must be writable and holds the real name
    // afterwards.
    std::string templ = "/tmp/vellicor-XXXXXX";
    if (mkdtemp(templ.data())) paths.temp = templ;
    else paths.temp = "/tmp";
  }
  return paths;
}

}  // namespace vellicor
