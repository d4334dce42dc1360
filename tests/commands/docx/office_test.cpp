#include <gtest/gtest.h>

#include "commands/docx/docx_merge.h"
#include "commands/docx/office_checks.h"

namespace vellicor {
namespace {

using namespace vellicor::testing;

// Real consumers read what the tools write: LibreOffice lays the outputs out
// on the expected number of pages and xmllint accepts every XML part.
TEST(Office, MergedPictureDocumentsKeepTheirPages) {
  TempDir tmp;
  PictureDocOptions options;
  options.captions = true;
  options.header = "案件 A";
  write_zip(tmp.path() / "a.docx", picture_docx(numbered_pngs(9), options));  // 2 pages of 2 x 3
  options.header = "案件 B";
  options.evidence = true;
  write_zip(tmp.path() / "b.docx", picture_docx(numbered_pngs(13, 30, 60), options));  // evidence + 3 pages
  std::string out = (tmp.path() / "merged.docx").string();
  auto merged =
      merge_docx({(tmp.path() / "a.docx").string(), (tmp.path() / "b.docx").string()}, out, MergeOptions{false, true});
  ASSERT_TRUE(merged.ok()) << merged.error().detail;
  EXPECT_EQ(xmllint_complaints(out), "");
  EXPECT_EQ(libreoffice_pages(out), 6);
}

}  // namespace
}  // namespace vellicor
