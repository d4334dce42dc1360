// Hostile inputs: how long each reader takes, and how much memory at its
// peak, on files that are small on disk and huge once read or inflated:
//  - a sparse file of 1 GiB named .png with a bad header: compress_image,
//    read_image and the difference hash (compare_images, dedup_check_new);
//  - a PDF of about 1.1 MB whose 17 object streams inflate to 64 MiB of zeros
//    each: the page count of list_generated_files;
//  - a DOCX of about 4.5 MB whose 9 pictures inflate to 500 MiB of zeros each:
//    compress_docx and inspect_docx.
// Each case runs in a child process of its own; its peak resident memory is
// the child's (getrusage of the child). The load average is printed first:
// other work on the machine slows every case.
//
// Usage: bench_hostile
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "commands/compress/image_compress.h"
#include "commands/dedup/image_dhash.h"
#include "commands/docx/docx_compress.h"
#include "commands/docx/docx_fixture.h"
#include "commands/docx/docx_inspect.h"
#include "commands/files/file_commands.h"
#include "commands/files/generated_files.h"
#include "support/bench_support.h"
#include "support/sparse_file.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using namespace vellicor;
using vellicor::bench::seconds_since;

namespace {

// Runs `body` in a child; prints its wall time, peak resident memory and
// the first line of what it answered.
void measure(const std::string& label, const std::function<std::string()>& body) {
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) return;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipe_fds[0]);
    std::string text;
    try {
      text = body();
    } catch (const std::exception& e) {
      text = e.what();
    }
    text = text.substr(0, text.find('\n'));
    if (::write(pipe_fds[1], text.data(), text.size()) < 0) ::_exit(1);
    ::_exit(0);
  }
  ::close(pipe_fds[1]);
  std::string answer;
  char buf[512];
  for (ssize_t n; (n = ::read(pipe_fds[0], buf, sizeof buf)) > 0;) answer.append(buf, static_cast<std::size_t>(n));
  ::close(pipe_fds[0]);
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  std::printf("%-44s %7.2f s  peak %6ld MiB  %s\n", label.c_str(), seconds_since(start), usage.ru_maxrss / 1024,
              answer.substr(0, 90).c_str());
  std::fflush(stdout);
}

std::string deflated_zeros(std::size_t size) {
  std::string zeros(size, '\0');
  uLongf out_size = compressBound(zeros.size());
  std::string out(out_size, '\0');
  compress2(reinterpret_cast<Bytef*>(out.data()), &out_size, reinterpret_cast<const Bytef*>(zeros.data()), zeros.size(),
            9);
  out.resize(out_size);
  return out;
}

std::string outcome(const Result<json>& reply) {
  return reply.ok() ? "ok " + reply->dump() : app_error_display(reply.error());
}

}  // namespace

int main() {
  double load[3] = {};
  if (::getloadavg(load, 3) > 0) std::printf("load average %.2f %.2f %.2f\n", load[0], load[1], load[2]);
  vellicor::testing::TempDir dir;

  const fs::path png = dir.path() / "huge.png";
  vellicor::testing::make_sparse_file(png, "", vellicor::testing::kOneGiB);
  measure("compress_image, 1 GiB sparse .png", [&] {
    return outcome(compress_image({png.string(), "jpg", 80, 0, (dir.path() / "out").string()}));
  });
  measure("read_image, 1 GiB sparse .png", [&] { return outcome(read_image(png.string())); });
  measure("image_dhash, 1 GiB sparse .png", [&] {
    auto hash = image_dhash(png);
    return hash.ok() ? std::string("hashed") : app_error_display(hash.error());
  });

  std::size_t pdf_size = 0;
  {
    const std::string zeros = deflated_zeros(std::size_t{64} << 20);
    std::string pdf = "%PDF-1.5\n";
    for (int i = 0; i < 17; ++i) pdf += "1 0 obj\n<< /Type /ObjStm >>\nstream\n" + zeros + "\nendstream\nendobj\n";
    std::ofstream(dir.path() / "bomb.pdf", std::ios::binary) << pdf;
    pdf_size = pdf.size();
  }
  measure("list_generated_files, " + std::to_string(pdf_size >> 10) + " KiB PDF, 17 x 64 MiB",
          [&] { return outcome(list_generated_files(dir.path().string())); });

  const fs::path docx = dir.path() / "bomb.docx";
  std::vector<std::string> names;
  for (int i = 1; i <= 9; ++i) names.push_back("word/media/image" + std::to_string(i) + ".png");
  vellicor::testing::write_zero_bombs(docx, {}, names, std::uint64_t{500} << 20, 9);
  const std::string size = std::to_string(fs::file_size(docx) >> 10) + " KiB";
  measure("compress_docx, " + size + " DOCX, 9 x 500 MiB", [&] {
    return outcome(compress_docx(CompressRequest{docx.string(), (dir.path() / "c.docx").string(), "jpg", 80, 50}));
  });
  measure("inspect_docx, " + size + " DOCX, 9 x 500 MiB", [&] { return outcome(inspect_docx(docx.string())); });
  return 0;
}
