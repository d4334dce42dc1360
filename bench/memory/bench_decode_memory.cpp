// Peak memory of the picture decoding commands on large pictures:
// compress_docx on a document of 16 pictures of 10000 x 10000 (RGB PNG) and
// analyze_dir on a folder of 8 (RGBA PNG), each on 2 processors and on all
// of them. Every run is a child process of its own, pinned to its
// processors; its peak resident size is the kernel's count for the child.
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/event_sink.h"
#include "commands/dedup/folder_analysis.h"
#include "commands/docx/docx_compress.h"
#include "commands/docx/docx_fixture.h"
#include "platform/machine.h"
#include "support/flat_png.h"
#include "support/temp_dir.h"

namespace vellicor {
namespace {

namespace fs = std::filesystem;

class NoEvents : public EventSink {
 public:
  void emit(const std::string&, const json&) override {}
};

// Runs work in a child pinned to the first `processors` processors of this
// process; prints its outcome, time and peak resident size.
void measure(const char* what, unsigned processors, const std::function<std::string(ThreadPool&)>& work) {
  auto start = std::chrono::steady_clock::now();
  int fds[2];
  if (::pipe(fds) != 0) return;
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    cpu_set_t mine, pinned;
    CPU_ZERO(&pinned);
    if (::sched_getaffinity(0, sizeof mine, &mine) == 0) {
      unsigned taken = 0;
      for (int cpu = 0; cpu < CPU_SETSIZE && taken < processors; ++cpu)
        if (CPU_ISSET(cpu, &mine)) {
          CPU_SET(cpu, &pinned);
          ++taken;
        }
      ::sched_setaffinity(0, sizeof pinned, &pinned);
    }
    ThreadPool pool("bench", 64);
    std::string outcome = work(pool);
    (void)!::write(fds[1], outcome.data(), outcome.size());
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string outcome;
  char buffer[512];
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) outcome.append(buffer, static_cast<std::size_t>(n));
  ::close(fds[0]);
  int status = 0;
  struct rusage usage {};
  ::wait4(pid, &status, 0, &usage);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    outcome = "the child died (status " + std::to_string(status) + ")";
  std::printf("%-13s on %2u processor%s: peak %6.0f MB, %6.1f s, %s\n", what, processors, processors == 1 ? " " : "s",
              usage.ru_maxrss / 1024.0, seconds, outcome.c_str());
  std::fflush(stdout);
}

}  // namespace
}  // namespace vellicor

int main() {
  using namespace vellicor;
  namespace fixture = vellicor::testing;
  namespace fs = std::filesystem;
  fixture::TempDir dir;
  const unsigned all = usable_processors().value_or(1);

  std::vector<fixture::ZipEntry> package = {
      {"[Content_Types].xml",
       R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"></Types>)"},
      {"word/document.xml", "<w:document/>"}};
  for (int i = 0; i < 16; ++i)
    package.push_back({"word/media/image" + std::to_string(i) + ".png",
                       fixture::flat_png(10000, 10000, 3, static_cast<std::uint8_t>(16 * i))});
  const fs::path docx = dir.path() / "large.docx";
  fixture::write_zip(docx, package);
  const fs::path folder = dir.path() / "shots";
  fs::create_directory(folder);
  for (int i = 0; i < 8; ++i)
    fixture::write_flat_png(folder / ("shot" + std::to_string(i) + ".png"), 10000, 10000, 4,
                            static_cast<std::uint8_t>(30 * i));
  std::printf("compress_docx: 16 RGB PNG pictures of 10000x10000 (%.1f MB document); analyze_dir: 8 RGBA PNG\n",
              fs::file_size(docx) / 1e6);

  for (unsigned processors : {2u, all}) {
    measure("compress_docx", processors, [&](ThreadPool& pool) {
      auto reply =
          compress_docx(CompressRequest{docx.string(), (dir.path() / "small.docx").string(), "jpg", 80, 50}, {}, pool);
      if (!reply.ok()) return app_error_display(reply.error());
      return "saved " + reply->at("saved_percent").dump() + "%";
    });
    measure("analyze_dir", processors, [&](ThreadPool& pool) {
      NoEvents events;
      auto items = analyze_folder(folder.string(), events, CancelToken(), decode_limits(), pool);
      if (!items.ok()) return app_error_display(items.error());
      return std::to_string(items->size()) + " hashed";
    });
  }
}
