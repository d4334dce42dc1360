// Reading a DOCX package (a ZIP archive) through libzip, with every inflated
// entry and the whole package capped so that a zip bomb ends in a clear
// failure instead of exhausting memory or disk.
//
// A package is used by one thread at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/result.h"
#include "commands/files/inflate_budget.h"

struct zip_file;

namespace vellicor {

// Closes an open libzip entry.
struct ZipFileClose {
  void operator()(zip_file* file) const;
};
using ZipFileHandle = std::unique_ptr<zip_file, ZipFileClose>;

// The most bytes one entry may inflate to, and the budget of all entries
// read from one opened package together (InflateBudget): package_floor_bytes
// plus package_ratio times the package's size on disk. An entry whose
// declared size passes the entry limit or what is left of the budget is
// refused before it is inflated; inflated bytes are counted as they are
// read, and the read that passes either bound is stopped there.
struct InflateLimits {
  std::uint64_t entry_bytes = std::uint64_t{512} << 20;
  std::uint64_t package_floor_bytes = kInflateFloorBytes;
  std::uint64_t package_ratio = kInflateRatio;
};

// The failure texts of the caps.
std::string entry_too_large_text(std::string_view name, std::uint64_t limit);
std::string package_too_large_text(std::uint64_t limit);

class DocxPackage {
 public:
  // Opens path for reading and reads its ZIP directory. Failures:
  // "DOCX.OPEN_FAILED" {"path"} with the system error text when the file
  // cannot be opened (kNulPathText when path holds a NUL byte); "DOCX.INVALID" {"path"} "不是有效的 docx(zip): {}" with
  // the archive reader's text when it is not a readable ZIP archive (an
  // empty file included).
  static Result<DocxPackage> open(const std::string& path, InflateLimits limits = {});

  // open with the failure as data: which step failed and the system's or
  // the archive reader's text, for callers that word their own messages.
  struct OpenFailure {
    bool not_an_archive = false;  // false: the file could not be opened
    std::string text;
  };
  static Result<DocxPackage, OpenFailure> try_open(const std::string& path, InflateLimits limits = {});

  DocxPackage(DocxPackage&&) noexcept;
  DocxPackage& operator=(DocxPackage&&) noexcept;
  ~DocxPackage();

  const std::string& path() const;
  // Entries in the order of the central directory.
  std::uint64_t entry_count() const;
  // The entry's name, or the reader's error text.
  Result<std::string, std::string> entry_name(std::uint64_t index) const;
  // The index of the entry with exactly this name.
  std::optional<std::uint64_t> find(std::string_view name) const;
  // The uncompressed size the directory declares for the entry.
  std::uint64_t declared_size(std::uint64_t index) const;

  // Whether a read was refused for the package's inflate budget (the
  // package as a whole is then refused, not only that entry).
  bool budget_spent() const;

  // The whole uncompressed content; fails with the reader's error text or a
  // cap text.
  Result<std::string, std::string> read(std::uint64_t index);
  // read, then checked to be UTF-8 ("内容不是有效的 UTF-8" otherwise).
  Result<std::string, std::string> read_text(std::uint64_t index);
  // At least `want` leading bytes (fewer when the entry is shorter), read in
  // pieces of `piece` bytes; a read error ends the reading with what was
  // collected. Fails only when the entry cannot be opened.
  Result<std::string, std::string> read_head(std::uint64_t index, std::size_t want, std::size_t piece);

  // A sequential reader of one entry's uncompressed content.
  class EntryReader {
   public:
    // Up to n bytes into buf; 0 at the end. Fails with the reader's error
    // text or a cap text.
    Result<std::size_t, std::string> read(char* buf, std::size_t n);

   private:
    friend class DocxPackage;
    EntryReader(DocxPackage* package, ZipFileHandle file, std::uint64_t index)
        : package_(package), file_(std::move(file)), index_(index) {}
    DocxPackage* package_;
    ZipFileHandle file_;
    std::uint64_t index_;
    std::uint64_t read_ = 0;
  };
  // Opens the entry for reading; fails with the reader's error text or a cap
  // text (declared size beyond the entry cap).
  Result<EntryReader, std::string> open_entry(std::uint64_t index);

  // What the directory declares for a deflated entry; nothing for an entry
  // stored or compressed otherwise.
  struct DeflatedEntry {
    std::uint64_t size = 0;
    std::uint64_t compressed_size = 0;
    std::uint32_t crc = 0;
  };
  std::optional<DeflatedEntry> deflated(std::uint64_t index) const;

  // A sequential reader of a deflated entry's compressed bytes, which are
  // inflated alongside and checked: the caps apply to the inflated bytes,
  // and the end of the data is refused unless the deflate stream ended there
  // with the declared size and CRC-32.
  class CompressedReader {
   public:
    CompressedReader(CompressedReader&&) noexcept;
    ~CompressedReader();
    // Up to n compressed bytes into buf; 0 at the end.
    Result<std::size_t, std::string> read(char* buf, std::size_t n);

   private:
    friend class DocxPackage;
    struct Check;
    CompressedReader(DocxPackage* package, ZipFileHandle file, std::uint64_t index, DeflatedEntry declared);
    DocxPackage* package_;
    ZipFileHandle file_;
    std::uint64_t index_;
    std::unique_ptr<Check> check_;
  };
  // Opens a deflated entry's compressed bytes; the failures of open_entry.
  Result<CompressedReader, std::string> open_compressed(std::uint64_t index);

 private:
  struct State;
  explicit DocxPackage(std::unique_ptr<State> state);
  // Counts n more inflated bytes of the entry against both caps.
  std::optional<std::string> charge(std::uint64_t index, std::uint64_t entry_total, std::uint64_t n);
  // The entry opened (compressed or not) after its declared size passed the
  // entry cap.
  Result<ZipFileHandle, std::string> open_file(std::uint64_t index, std::uint64_t declared, bool compressed);
  std::unique_ptr<State> state_;
};

}  // namespace vellicor
