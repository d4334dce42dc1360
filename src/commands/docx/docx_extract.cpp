/*
 * Takes pictures out of a Word package in three ways. extract_docx_images goes through the stored
 * media entries; the other two go through walk_cell_pictures, which follows the document text from
 * table cell to embed id, through the relationship table to an entry, and hands each picture to a
 * callback. One callback collects base64 data for the reply, the other writes files and reports
 * their names and sizes. ReplyBudget bounds the picture bytes in the two forms that answer with
 * data.
 */
#include "commands/docx/docx_extract.h"

#include <filesystem>
#include <functional>
#include <map>

#include "commands/docx/docx_patterns.h"
#include "commands/docx/document_part.h"
#include "commands/docx/media_names.h"
#include "commands/docx/picture_info.h"
#include "commands/docx/picture_names.h"
#include "commands/docx/xml_scan.h"
#include "commands/files/docx_text.h"
#include "commands/files/file_names.h"
#include "commands/files/fs_ops.h"
#include "platform/file_io.h"
#include "text/base64.h"

namespace vellicor {
namespace pat = docx_patterns;

namespace {

constexpr std::string_view kNoPictureText = "docx 内没有找到图片";

// A picture whose size cannot be read is still extracted, with 0 for width and height.
ImageSize size_or_zero(std::string_view bytes) { return stored_picture_size(bytes).value_or(ImageSize{}); }

// One picture of a picture cell.
struct CellPicture {
  // Made from the text of the whole cell, so all pictures of one cell carry the same caption.
  std::string caption;
  // The relationship's target as written, taken relative to word/, such as "media/image1.png".
  std::string target;
  std::string bytes;
  ImageSize size;
};

// Relationship id -> target of word/_rels/document.xml.rels (empty when the
// part is missing); a later id replaces an earlier one.
Result<std::map<std::string, std::string>> relationship_table(DocxPackage& package) {
  std::map<std::string, std::string> table;
  auto index = package.find("word/_rels/document.xml.rels");
  // With an empty table no embed id resolves, so walk_cell_pictures ends with its no-picture
  // error.
  if (!index) return table;
  auto text = package.read_text(*index);
  if (!text.ok()) return app_error_new("UNKNOWN", text.error());
  for (const PatternMatch& rel : pat::relationship().find_all(text.value())) {
    auto id = pat::relationship_id().find(rel.group(1));
    auto target = pat::target().find(rel.group(1));
    if (id && target) table[std::string(id->group(1))] = std::string(target->group(1));
  }
  return table;
}

// Hands every picture of every outermost picture cell to `take`, in
// document order, after `ready` has run; fails with "docx 内没有找到图片" when
// none was handed over.
Status walk_cell_pictures(DocxPackage& package, const std::function<Status()>& ready,
                          const std::function<Status(const CellPicture&)>& take) {
  const std::string doc = TRY(read_document_part(package));
  const auto table = TRY(relationship_table(package));
  // Run only once the document and its relationships have been read, so a package that fails there
  // leaves no new output folder behind.
  TRY(ready());
  std::uint64_t handed = 0;
  for (const TextSpan& span : split_table_cells(doc)) {
    std::string_view cell = span.of(doc);
    if (cell.find("<w:drawing>") == std::string_view::npos) continue;
    std::string caption = sanitize_file_name(docx_plain_text(cell));
    for (const PatternMatch& embed : pat::embed_id().find_all(cell)) {
      auto rel = table.find(std::string(embed.group(1)));
      // An id without a relationship, or one whose entry is missing, is skipped and not counted as
      // handed over.
      if (rel == table.end()) continue;
      auto entry = package.find("word/" + rel->second);
      if (!entry) continue;
      auto bytes = package.read(*entry);
      // A picture that does not read is passed over, unless the package as a
      // whole was refused: its inflate budget is spent.
      if (!bytes.ok() && package.budget_spent()) return app_error_new("UNKNOWN", bytes.error());
      if (!bytes.ok()) continue;
      CellPicture picture{caption, rel->second, std::move(bytes).value(), {}};
      picture.size = size_or_zero(picture.bytes);
      TRY(take(picture));
      // Counts uses, not entries: a picture embedded twice is handed over twice.
      ++handed;
    }
  }
  if (handed == 0) return app_error_new("UNKNOWN", std::string(kNoPictureText));
  return {};
}

Status nothing_to_prepare() { return {}; }

// Counts the picture bytes of a reply against its limit.
class ReplyBudget {
 public:
  explicit ReplyBudget(std::uint64_t limit) : limit_(limit) {}
  // The limit itself is allowed: with 100, takes of 60 and 40 pass and one more byte fails.
  Status take(std::uint64_t bytes) {
    used_ += bytes;
    if (used_ > limit_) return app_error_new("UNKNOWN", reply_too_large_text(limit_));
    return {};
  }

 private:
  std::uint64_t limit_;
  std::uint64_t used_ = 0;
};

}  // namespace

std::string reply_too_large_text(std::uint64_t limit) {
  return "docx 内图片合计超过 " + std::to_string(limit) + " 字节的上限";
}

Result<json> extract_docx_images(const std::string& path, InflateLimits limits, std::uint64_t reply_limit) {
  DocxPackage package = TRY(DocxPackage::open(path, limits));
  ReplyBudget budget(reply_limit);
  json list = json::array();
  for (std::uint64_t i = 0; i < package.entry_count(); ++i) {
    auto name = package.entry_name(i);
    if (!name.ok()) return app_error_new("UNKNOWN", name.error());
    if (!is_media_entry(name.value())) continue;
    auto bytes = package.read(i);
    // Unlike in walk_cell_pictures, one unreadable picture ends the command.
    if (!bytes.ok()) return app_error_new("UNKNOWN", "解压失败: " + bytes.error());
    // Charged before encoding, so a picture that breaks the limit is not turned into base64, which
    // would add about a third to its size.
    TRY(budget.take(bytes->size()));
    ImageSize size = size_or_zero(bytes.value());
    json item = json::object();
    item["name"] = std::string(last_component(name.value()));
    item["data_base64"] = base64_encode(bytes.value());
    item["width"] = size.width;
    item["height"] = size.height;
    list.push_back(std::move(item));
  }
  if (list.empty()) return app_error_new("UNKNOWN", std::string(kNoMediaText));
  return list;
}

Result<json> extract_docx_images_named(const std::string& path, InflateLimits limits, std::uint64_t reply_limit) {
  DocxPackage package = TRY(DocxPackage::open(path, limits));
  ReplyBudget budget(reply_limit);
  json list = json::array();
  TRY(walk_cell_pictures(package, nothing_to_prepare, [&](const CellPicture& p) -> Status {
    TRY(budget.take(p.bytes.size()));
    json item = json::object();
    item["caption"] = p.caption;
    item["media"] = std::string(last_component(p.target));
    item["data_base64"] = base64_encode(p.bytes);
    item["width"] = p.size.width;
    item["height"] = p.size.height;
    list.push_back(std::move(item));
    return {};
  }));
  return list;
}

Result<json> extract_docx_images_to(const std::string& path, const std::string& out_dir, InflateLimits limits) {
  DocxPackage package = TRY(DocxPackage::open(path, limits));
  json list = json::array();
  // One namer serves the whole walk, asked for each picture's name in document order.
  PictureNamer namer;
  auto make_folder = [&]() -> Status {
    auto made = create_dirs(out_dir);
    if (!made.ok()) return os_failure("DIR.CREATE_FAILED", made.error(), "path", out_dir);
    return {};
  };
  // No ReplyBudget here: the bytes go to disk and the reply holds only names, dimensions and
  // sizes.
  TRY(walk_cell_pictures(package, make_folder, [&](const CellPicture& p) -> Status {
    std::string name = namer.next(p.caption, p.target);
    std::string file = (std::filesystem::path(out_dir) / name).string();
    auto written = replace_file(file, p.bytes, ReplaceKinds::RegularOnly);
    // Ends the walk at the first failed write; files already written stay in out_dir.
    if (!written.ok()) return os_failure("DOCX.WRITE_FAILED", written.error(), "path", file);
    json item = json::object();
    item["name"] = name;
    item["width"] = p.size.width;
    item["height"] = p.size.height;
    item["size"] = p.bytes.size();
    list.push_back(std::move(item));
    return {};
  }));
  return list;
}

}  // namespace vellicor
