#include "commands/files/generated_files.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include "commands/files/docx_pages.h"
#include "commands/files/file_names.h"
#include "commands/files/fs_ops.h"
#include "commands/files/inflate_budget.h"
#include "fs/path_safety.h"
#include "platform/desktop/file_times.h"
#include "platform/file_io.h"
#include "text/utf8.h"

namespace vellicor {
namespace fs = std::filesystem;

namespace {

std::uint64_t count_occurrences(std::string_view haystack, std::string_view needle) {
  std::uint64_t count = 0;
  std::size_t pos = 0;
  while (auto found = find_bytes(haystack, needle, pos)) {
    ++count;
    pos = *found + needle.size();
  }
  return count;
}

std::int64_t page_objects(std::string_view text) {
  return static_cast<std::int64_t>(count_occurrences(text, "/Type /Page")) -
         static_cast<std::int64_t>(count_occurrences(text, "/Type /Pages"));
}

// The length of the longest prefix of bytes that does not end inside a
// UTF-8 sequence: a lead byte whose continuation bytes have not all come yet
// is held back for the next piece.
std::size_t complete_utf8_prefix(std::string_view bytes) {
  for (std::size_t back = 1; back <= std::min<std::size_t>(3, bytes.size()); ++back) {
    const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    return length > back ? bytes.size() - back : bytes.size();
  }
  return bytes.size();
}

// is_valid_utf8, quick over runs of ASCII (the bulk of the text counted
// here): eight bytes at a time are checked for a high bit first.
bool valid_utf8(std::string_view bytes) {
  std::size_t ascii = 0;
  for (std::uint64_t word; ascii + 8 <= bytes.size(); ascii += 8) {
    std::memcpy(&word, bytes.data() + ascii, 8);
    if (word & 0x8080808080808080ull) break;
  }
  return is_valid_utf8(bytes.substr(ascii));
}

// Counts markers in a text that arrives in pieces (inflated as it is read),
// and checks that the whole text is UTF-8, without holding it: a marker may
// straddle two pieces, and so may a UTF-8 sequence.
class MarkerTally {
 public:
  explicit MarkerTally(std::vector<std::string_view> markers)
      : markers_(std::move(markers)), counts_(markers_.size(), 0) {
    for (std::string_view m : markers_) keep_ = std::max(keep_, m.size() - 1);
  }

  // Adds one piece; false once the text is known not to be UTF-8.
  bool add(std::string_view piece) {
    // A sequence left open by the last piece is rare: only then is the
    // piece copied to join it.
    std::string joined;
    std::string_view text = piece;
    if (!pending_utf8_.empty()) text = joined = pending_utf8_ + std::string(piece);
    const std::size_t complete = complete_utf8_prefix(text);
    if (!valid_utf8(text.substr(0, complete))) return utf8_ = false;
    pending_utf8_ = std::string(text.substr(complete));

    // Occurrences lying wholly in the tail kept from the last piece were
    // counted with that piece.
    const std::string window = tail_ + std::string(piece);
    for (std::size_t i = 0; i < markers_.size(); ++i) {
      std::size_t pos = 0;
      while (auto found = find_bytes(window, markers_[i], pos)) {
        if (*found + markers_[i].size() > tail_.size()) ++counts_[i];
        pos = *found + markers_[i].size();
      }
    }
    tail_ = window.substr(window.size() - std::min(window.size(), keep_));
    return true;
  }

  // Whether the whole text was UTF-8 (no sequence left unfinished).
  bool utf8() const { return utf8_ && pending_utf8_.empty(); }
  std::uint64_t count(std::size_t marker) const { return counts_[marker]; }

 private:
  std::vector<std::string_view> markers_;
  std::vector<std::uint64_t> counts_;
  std::size_t keep_ = 0;
  std::string tail_;
  std::string pending_utf8_;
  bool utf8_ = true;
};

// Inflates a zlib stream (header and Adler-32 checked) into the tally,
// counting every inflated byte against the budget; false when the stream is
// damaged or incomplete, its text is not UTF-8, or the budget ran out.
bool inflate_zlib_into(std::string_view data, MarkerTally& tally, InflateBudget& budget) {
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) return false;
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  zs.avail_in = static_cast<uInt>(std::min<std::size_t>(data.size(), UINT32_MAX));
  char buf[65536];
  int rc = Z_OK;
  while (rc == Z_OK) {
    zs.next_out = reinterpret_cast<Bytef*>(buf);
    zs.avail_out = sizeof buf;
    rc = inflate(&zs, Z_NO_FLUSH);
    const std::size_t produced = sizeof buf - zs.avail_out;
    if (!budget.take(produced) || !tally.add(std::string_view(buf, produced))) rc = Z_MEM_ERROR;
    if (rc == Z_BUF_ERROR && zs.avail_in == 0) break;
  }
  inflateEnd(&zs);
  return rc == Z_STREAM_END && tally.utf8();
}

// A text's page marks counted as it arrives, its UTF-8 checked.
class PageMarkTally {
 public:
  bool add(std::string_view piece) {
    if (!utf8_.add(piece)) return false;
    marks_.add(piece);
    return true;
  }
  bool utf8() const { return utf8_.utf8(); }
  std::uint64_t pages() const { return marks_.pages(); }

 private:
  MarkerTally utf8_{{}};
  DocxPageMarks marks_;
};

// A short text kept whole up to a size, its UTF-8 checked.
class ShortText {
 public:
  explicit ShortText(std::size_t limit) : limit_(limit) {}
  bool add(std::string_view piece) {
    if (text_.size() + piece.size() > limit_) return false;
    text_ += piece;
    return utf8_.add(piece);
  }
  bool utf8() const { return utf8_.utf8(); }
  const std::string& text() const { return text_; }

 private:
  std::size_t limit_;
  std::string text_;
  MarkerTally utf8_{{}};
};

// Reads an entry of an open archive into the tally (MarkerTally or one of
// the texts above), counting every inflated byte against the budget; false
// when it cannot be read, its text is not UTF-8 or the budget ran out.
template <class Tally>
bool read_entry_into(zip_t* archive, zip_uint64_t index, Tally& tally, InflateBudget& budget) {
  zip_file_t* file = zip_fopen_index(archive, index, 0);
  if (!file) return false;
  char buf[65536];
  zip_int64_t n = 0;
  bool ok = true;
  while (ok && (n = zip_fread(file, buf, sizeof buf)) > 0)
    ok = budget.take(static_cast<std::uint64_t>(n)) && tally.add(std::string_view(buf, static_cast<std::size_t>(n)));
  zip_fclose(file);
  return ok && n == 0 && tally.utf8();
}

// A read-only mapping of a whole file.
class MappedFile {
 public:
  explicit MappedFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
      void* data = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
      if (data != MAP_FAILED) {
        data_ = static_cast<const char*>(data);
        size_ = static_cast<std::size_t>(st.st_size);
      }
    }
    readable_ = data_ != nullptr || (::fstat(fd, &st) == 0 && st.st_size == 0);
    ::close(fd);
  }
  ~MappedFile() {
    if (data_) ::munmap(const_cast<char*>(data_), size_);
  }
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  bool readable() const { return readable_; }
  std::string_view bytes() const { return data_ ? std::string_view(data_, size_) : std::string_view(); }

 private:
  const char* data_ = nullptr;
  std::size_t size_ = 0;
  bool readable_ = false;
};

// The stream data of an object span, or nullopt without "stream" or
// "endstream".
std::optional<std::string_view> stream_data(std::string_view span) {
  auto start = find_bytes(span, "stream");
  if (!start) return std::nullopt;
  std::size_t data = *start + 6;
  if (data < span.size() && span[data] == '\r') ++data;
  if (data < span.size() && span[data] == '\n') ++data;
  auto stop = find_bytes(span, "endstream", data);
  if (!stop) return std::nullopt;
  return span.substr(data, *stop - data);
}

}  // namespace

std::optional<std::size_t> find_bytes(std::string_view haystack, std::string_view needle, std::size_t from) {
  if (from > haystack.size() || haystack.size() - from < needle.size()) return std::nullopt;
  std::size_t pos = haystack.find(needle, from);
  if (pos == std::string_view::npos) return std::nullopt;
  return pos;
}

DocCounts count_docx(const std::string& path) {
  DocCounts counts;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return counts;
  InflateBudget budget(InflateBudget::limit_for(static_cast<std::uint64_t>(st.st_size)));
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
  if (!archive) return counts;
  zip_int64_t entries = zip_get_num_entries(archive, 0);
  std::uint64_t marked = 1;
  std::optional<std::string> properties;
  for (zip_int64_t i = 0; i < entries; ++i) {
    const char* raw = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0);
    if (!raw) continue;
    std::string_view name(raw);
    if (name.starts_with("word/media/") && !name.ends_with("/")) ++counts.images;
    if (name == "word/document.xml") {
      PageMarkTally tally;
      if (read_entry_into(archive, static_cast<zip_uint64_t>(i), tally, budget)) marked = tally.pages();
    } else if (name == kAppPropertiesPart) {
      ShortText text(kMaxAppProperties);
      if (read_entry_into(archive, static_cast<zip_uint64_t>(i), text, budget)) properties = text.text();
    }
  }
  zip_close(archive);
  std::uint64_t pages = docx_pages(marked, properties ? std::optional<std::string_view>(*properties) : std::nullopt);
  counts.pages = static_cast<std::uint32_t>(std::min<std::uint64_t>(pages, UINT32_MAX));
  return counts;
}

std::uint32_t count_pdf_pages(std::string_view bytes) {
  std::int64_t count = page_objects(bytes);
  InflateBudget budget(InflateBudget::limit_for(bytes.size()));
  std::size_t pos = 0;
  while (auto end = find_bytes(bytes, "endobj", pos)) {
    std::size_t span_end = *end + 6;
    std::string_view span = bytes.substr(pos, span_end - pos);
    // Once the budget is spent, no further stream is inflated.
    if (span.size() >= 13 && budget.left() > 0 && find_bytes(span, "/Type /ObjStm")) {
      MarkerTally tally({"/Type /Page", "/Type /Pages"});
      auto data = stream_data(span);
      if (data && inflate_zlib_into(*data, tally, budget))
        count += static_cast<std::int64_t>(tally.count(0)) - static_cast<std::int64_t>(tally.count(1));
    }
    pos = span_end;
  }
  return count >= 2 ? static_cast<std::uint32_t>(std::min<std::int64_t>(count, UINT32_MAX)) : 1;
}

Result<json> list_generated_files(const std::string& dir) {
  struct stat st {};
  if (has_nul_byte(dir) || ::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return json::array();
  std::error_code ec;
  fs::directory_iterator it(dir, ec), end;
  if (ec) return app_error_new("DIR.READ_FAILED", os_error_text(errno_of(ec)));
  std::vector<std::pair<std::int64_t, json>> entries;
  for (; it != end; it.increment(ec)) {
    std::string name = path_text(it->path().filename());
    fs::path path = fs::path(dir) / it->path().filename();
    struct stat file {};
    if (::stat(path.c_str(), &file) != 0 || !S_ISREG(file.st_mode) || name.starts_with("~$")) continue;
    std::string lower = ascii_lower(name);
    std::string kind;
    if (lower.size() > 4 && lower.ends_with(".docx")) kind = "docx";
    else if (lower.size() >= 4 && lower.ends_with(".pdf")) kind = "pdf";
    else continue;
    auto stamp = read_file_stamp(path);
    if (!stamp) return app_error_new("UNKNOWN", "读取文件信息失败: " + os_error_text(errno));
    DocCounts counts;
    if (kind == "docx") {
      counts = count_docx(path.string());
    } else {
      MappedFile mapped(path.string());
      if (mapped.readable()) counts.pages = count_pdf_pages(mapped.bytes());
    }
    entries.emplace_back(stamp->modified_ms, json{{"name", name},
                                                  {"path", path_text(path)},
                                                  {"kind", kind},
                                                  {"size", stamp->size},
                                                  {"modifiedMs", stamp->modified_ms},
                                                  {"pageCount", counts.pages},
                                                  {"imageCount", counts.images}});
  }
  if (ec) return app_error_new("DIR.READ_FAILED", os_error_text(errno_of(ec)));
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  json out = json::array();
  for (auto& entry : entries) out.push_back(std::move(entry.second));
  return out;
}

}  // namespace vellicor
