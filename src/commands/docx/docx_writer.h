// Writing a new DOCX package through libzip. Entries are added in output
// order and filled when the package is finished: every entry is deflated at
// zlib's default level, dated 1 January 1980 00:00 (DOS date 0x0021, time
// 0x0000) and marked as a regular Unix file with mode 0644.
//
// The package is written to a temporary sibling of out_path of our own
// (PartFile, which the next start removes when the writer was killed)
// and renamed over it only when it is complete, so out_path is never
// truncated while it may still be read (an input given as its own output
// stays readable until the end) and a failure leaves out_path as it was.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/result.h"
#include "commands/docx/docx_package.h"

namespace vellicor {

// Content of an entry, read when the package is finished.
// The failure ("UNKNOWN") of finishing a package to which no entry was
// added: an empty archive is never written.
inline constexpr std::string_view kEmptyPackageText = "docx 内没有可写入的文件条目";

class EntryContent {
 public:
  virtual ~EntryContent() = default;
  // The exact number of uncompressed bytes of the entry.
  virtual std::uint64_t size() const = 0;
  // Set when read() yields a raw deflate stream rather than the content:
  // its length and the content's CRC-32. Such data is stored as it is.
  struct Deflated {
    std::uint64_t compressed_size = 0;
    std::uint32_t crc = 0;
  };
  virtual std::optional<Deflated> deflated() const { return std::nullopt; }
  // Prepares reading; the failure becomes the failure of finish().
  virtual Status open() = 0;
  // Up to n bytes into buf, 0 at the end.
  virtual Result<std::size_t> read(char* buf, std::size_t n) = 0;
};

class DocxWriter {
 public:
  // Creates the missing folders above out_path ("DIR.CREATE_FAILED"
  // {"path": the folder} with the system error text; a path without a folder
  // skips this) and checks that a file can be created beside out_path and
  // that out_path is not a folder, then creates the temporary file
  // ("DOCX.WRITE_FAILED" {"path": out_path} with the system error text, or
  // kNulPathText before anything is made when out_path holds a NUL byte).
  static Result<DocxWriter> create(const std::string& out_path);

  DocxWriter(DocxWriter&&) noexcept;
  DocxWriter& operator=(DocxWriter&&) noexcept;
  // Discards an unfinished package: out_path is left as it was.
  ~DocxWriter();

  // The entry with the text's bytes. Fails with "UNKNOWN" and the archive
  // writer's text, a name already added included.
  Status add_text(std::string_view name, std::string text);
  // The entry filled with the content of entry `index` of `from`, which
  // must stay open until finish(). A deflated entry keeps its compressed
  // bytes (checked on the way, see DocxPackage::CompressedReader); any other
  // is inflated and deflated anew. A failure while copying makes finish()
  // fail with "UNKNOWN" "拷贝 {source name} 失败: {error}".
  Status add_copy(std::string_view name, DocxPackage& from, std::uint64_t index);
  // The entry filled from content.
  Status add_content(std::string_view name, std::unique_ptr<EntryContent> content);

  // Writes the package and moves it to out_path. Fails with
  // kEmptyPackageText when no entry was added, with the first
  // content's failure, "DOCX.WRITE_FAILED" {"path": out_path} with the
  // system error text when the file cannot be written or moved, or
  // "UNKNOWN" with the archive writer's text.
  Status finish();

 private:
  struct State;
  explicit DocxWriter(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace vellicor
