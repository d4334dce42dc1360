// compress_docx and memory: pictures are decoded up to 512 MiB of pixels
// each, and pictures that cannot all be re-encoded at once within the
// process's address space are re-encoded a few at a time.
#include <gtest/gtest.h>

#include <filesystem>

#include "commands/docx/docx_compress.h"
#include "commands/docx/docx_fixture.h"
#include "commands/docx/docx_inspect.h"
#include "commands/files/inflate_budget.h"
#include "commands/docx/mini_docx.h"
#include "commands/docx/picture_info.h"
#include "support/flat_png.h"
#include "support/memory_limit.h"
#include "support/temp_dir.h"

namespace vellicor::testing {
namespace {

namespace fs = std::filesystem;

std::string docx_with(const fs::path& path, std::vector<ZipEntry> media) {
  MiniDoc doc;
  doc.extra = std::move(media);
  write_zip(path, mini_docx(doc));
  return path.string();
}

// 12000 x 9000 RGB is 108 megapixels but 309 MiB of pixels: decoded and
// scaled. 12000 x 12000 RGBA would take 549 MiB: carried over unchanged.
TEST(CompressMemory, DecodingIsCappedByTheMemoryOfThePixels) {
  TempDir tmp;
  const std::string rgb = flat_png(12000, 9000, 3, 0x40);
  const std::string rgba = flat_png(12000, 12000, 4, 0x40);
  const std::string in =
      docx_with(tmp.path() / "in.docx", {{"word/media/wide.png", rgb}, {"word/media/huge.png", rgba}});
  const fs::path out = tmp.path() / "out.docx";

  auto reply = compress_docx(CompressRequest{in, out.string(), "jpg", 80, 10});
  ASSERT_TRUE(reply.ok()) << reply.error().detail;
  auto entries = zip_map(out);
  ASSERT_TRUE(entries.count("word/media/wide.jpg"));
  EXPECT_EQ(stored_picture_size(entries["word/media/wide.jpg"]), (ImageSize{1200, 900}));
  EXPECT_FALSE(entries.count("word/media/wide.png"));
  EXPECT_EQ(entries["word/media/huge.png"], rgba);
}

// Two RGBA pictures of 8000 x 8000 take about 370 MB each while they are
// decoded, halved and flattened for JPEG; the child may map 560 MB more
// than it holds at the start, so both at once do not fit. Both are
// re-encoded: none is carried over for want of memory.
TEST(CompressMemory, PicturesTooLargeToRecodeTogetherAreRecodedWithinTheLimit) {
  TempDir tmp;
  const std::string png = flat_png(8000, 8000, 4, 0x80);
  const std::string in = docx_with(tmp.path() / "in.docx", {{"word/media/a.png", png}, {"word/media/b.png", png}});
  const fs::path out = tmp.path() / "out.docx";

  LimitedRun outcome = run_with_memory_budget(
      std::uint64_t{560} << 20,
      [&] {
        ThreadPool pool("limited", 16);
        auto reply = compress_docx(CompressRequest{in, out.string(), "jpg", 80, 50}, {}, pool);
        if (!reply.ok()) return app_error_display(reply.error());
        return "pictures " + reply->at("image_count").dump();
      },
      std::chrono::seconds(300));
  ASSERT_TRUE(outcome.exited) << (outcome.timed_out ? "no answer within the deadline" : "the child died");
  EXPECT_EQ(outcome.text, "pictures 2");
  auto entries = zip_map(out);
  EXPECT_TRUE(entries.count("word/media/a.jpg") && entries.count("word/media/b.jpg"));
}

// A package of nine pictures of 64 MiB of zeros each, a few megabytes on
// disk: every inflated byte counts against one budget for the package, so
// compressing or inspecting it is refused once the budget is spent, holding
// no more than it, in a child that may map only 400 MiB more.
TEST(CompressMemory, APackageOfDeflatedZerosIsRefusedOnceItsBudgetIsSpent) {
  TempDir tmp;
  const fs::path in = tmp.path() / "in.docx";
  std::vector<std::string> names;
  for (int i = 1; i <= 9; ++i) names.push_back("word/media/" + std::to_string(i) + ".png");
  write_zero_bombs(in, mini_docx(MiniDoc{}), names, std::uint64_t{64} << 20);
  const std::string refusal = package_too_large_text(InflateBudget::limit_for(fs::file_size(in)));

  LimitedRun outcome = run_with_memory_budget(
      std::uint64_t{400} << 20,
      [&] {
        ThreadPool pool("limited", 16);
        auto compressed =
            compress_docx(CompressRequest{in.string(), (tmp.path() / "out.docx").string(), "jpg", 80, 50}, {}, pool);
        auto inspected = inspect_docx(in.string());
        return (compressed.ok() ? std::string("compressed") : app_error_display(compressed.error())) + "\n" +
               (inspected.ok() ? std::string("inspected") : app_error_display(inspected.error()));
      },
      std::chrono::seconds(120));
  ASSERT_TRUE(outcome.exited) << (outcome.timed_out ? "no answer within the deadline" : "the child died");
  EXPECT_EQ(outcome.text, "UNKNOWN: 解压失败: " + refusal + "\nUNKNOWN: 解压 word/media/5.png 失败: " + refusal);
}

}  // namespace
}  // namespace vellicor::testing
