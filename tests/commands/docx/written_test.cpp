#include <gtest/gtest.h>

#include <cstdlib>

#include "commands/docx/docx_merge.h"
#include "commands/docx/docx_rebuild.h"
#include "commands/docx/office_checks.h"
#include "commands/files/generated_files.h"

namespace vellicor {
namespace {

using namespace vellicor::testing;
namespace fs = std::filesystem;

// One document of the test: its pages and pictures as expected, and what
// the program's own listing counts in it.
struct Written {
  fs::path path;
  std::uint64_t pages = 0;
  std::uint64_t pictures = 0;
};

// Writes the rule export, the images-tool document and the book with the
// page's own writers (written/make_documents.ts through Vite's Node runner)
// into dir; answers the script's JSON report, or null when it failed.
json make_documents(const fs::path& dir) {
  const char* source = std::getenv("VELLICOR_SOURCE_DIR");
  if (!source) return nullptr;
  fs::path ui = fs::path(source) / "ui";
  fs::path script = fs::path(source) / "tests/commands/docx/written/make_documents.ts";
  auto ran = system_processes().run_captured(
      ProcessCommand{"/bin/sh",
                     {"-c", R"(cd "$0" && exec ./node_modules/.bin/vite-node --options.deps.inline=docx "$1" "$2")",
                      ui.string(), script.string(), dir.string()}});
  if (!ran.ok() || !ran->status.success()) return nullptr;
  return json::parse(ran->out, nullptr, false);
}

// The documents the program writes, and every merge of two of them (the
// merged and re-paginated outputs among them), with and without the page
// restart, opened by LibreOffice in one run: each has the pages of its
// parts and all their pictures, and the generated-file listing counts the
// pages LibreOffice lays out.
TEST(WrittenDocuments, MergesOfTheProgramsDocumentsOpenWithAllTheirPagesAndPictures) {
  TempDir tmp;
  json made = make_documents(tmp.path());
  ASSERT_TRUE(made.is_object()) << "the page's writers did not run (is VELLICOR_SOURCE_DIR set and ui/ installed?)";
  std::map<std::string, Written> docs;
  for (const auto& [name, figures] : made.items())
    docs[fs::path(name).stem().string()] =
        Written{tmp.path() / name, figures["pages"].get<std::uint64_t>(), figures["pictures"].get<std::uint64_t>()};
  ASSERT_EQ(docs.size(), 3u);

  auto merge = [&](const std::string& name, const Written& a, const Written& b, bool restart) {
    fs::path out = tmp.path() / (name + ".docx");
    auto merged = merge_docx({a.path.string(), b.path.string()}, out.string(), MergeOptions{false, restart});
    EXPECT_TRUE(merged.ok()) << name << ": " << (merged.ok() ? "" : merged.error().detail);
    if (merged.ok()) EXPECT_EQ(merged.value()["images"], a.pictures + b.pictures) << name;
    return Written{out, a.pages + b.pages, a.pictures + b.pictures};
  };
  // The re-paginated rule export: the evidence list left out, the pictures
  // packed into new tables, one a page.
  auto rebuilt = rebuild_docx(docs["rule"].path.string(), (tmp.path() / "rebuilt.docx").string(), 1);
  ASSERT_TRUE(rebuilt.ok()) << rebuilt.error().detail;
  docs["rebuilt"] = Written{tmp.path() / "rebuilt.docx", rebuilt.value()["tables"], docs["rule"].pictures};
  docs["merged"] = merge("merged", docs["rule"], docs["book"], true);

  std::map<std::string, Written> all = docs;
  int n = 0;
  for (const auto& [first, a] : docs)
    for (const auto& [second, b] : docs) {
      if (first == "merged" && second == "merged") continue;
      std::string name = first + "+" + second;
      all[name] = merge(name, a, b, false);
      all[name + "+restart"] = merge(name + "+restart", a, b, true);
      ++n;
    }
  ASSERT_EQ(n, 24);

  std::vector<fs::path> paths;
  for (const auto& [name, doc] : all) paths.push_back(doc.path);
  std::map<std::string, OfficeLayout> office = libreoffice_layouts(paths);
  for (const auto& [name, doc] : all) {
    SCOPED_TRACE(name);
    const OfficeLayout& seen = office[name];
    EXPECT_EQ(seen.pages, static_cast<int>(doc.pages));
    EXPECT_EQ(seen.pictures, static_cast<int>(doc.pictures));
    DocCounts counted = count_docx(doc.path.string());
    EXPECT_EQ(counted.pages, doc.pages);
    EXPECT_EQ(counted.images, doc.pictures);
  }
}

}  // namespace
}  // namespace vellicor
