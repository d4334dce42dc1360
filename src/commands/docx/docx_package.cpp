/*
 * Opens a docx as a zip archive through libzip and hands out its entries whole, in pieces, or
 * still compressed, while limiting how much they may inflate to. Sizes are checked twice:
 * open_file refuses an entry by its declared size, and charge counts the bytes that really come
 * out, since a declaration may be wrong. All readers draw on one budget held in State, so reading
 * an entry again costs again. Readers keep a pointer to their package, which must neither move nor
 * be destroyed while they are in use.
 */
#include "commands/docx/docx_package.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>

#include "fs/path_safety.h"
#include "platform/file_io.h"
#include "text/utf8.h"

namespace vellicor {

struct DocxPackage::State {
  std::string path;
  zip_t* archive = nullptr;
  InflateLimits limits;
  InflateBudget budget{0};
  bool budget_spent = false;  // a read was refused for the budget
  ~State() {
    // Closes the archive without writing anything back, which also releases its file.
    if (archive) zip_discard(archive);
  }
};

namespace {

std::string zip_code_text(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  // The text belongs to the error object, so it is copied before zip_error_fini.
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

std::string archive_error_text(zip_t* archive) { return zip_error_strerror(zip_get_error(archive)); }

std::string file_error_text(zip_file_t* file) { return zip_error_strerror(zip_file_get_error(file)); }

}  // namespace

std::string entry_too_large_text(std::string_view name, std::uint64_t limit) {
  return std::string(name) + " 解压后超过 " + std::to_string(limit) + " 字节的上限";
}

std::string package_too_large_text(std::uint64_t limit) {
  return "docx 解压后的总大小超过 " + std::to_string(limit) + " 字节的上限";
}

Result<DocxPackage, DocxPackage::OpenFailure> DocxPackage::try_open(const std::string& path, InflateLimits limits) {
  // c_str would end at the NUL byte, and a different path than the one given would be opened.
  if (has_nul_byte(path)) return err(OpenFailure{false, std::string(kNulPathText)});
  // O_NONBLOCK: a fifo without a writer must not hold the open; a fifo,
  // device or socket is refused before a byte is read (its reads may never end).
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return err(OpenFailure{false, os_error_text(errno)});
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    // Saved first because close may overwrite errno.
    int e = errno;
    ::close(fd);
    return err(OpenFailure{false, os_error_text(e)});
  }
  if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
    ::close(fd);
    return err(OpenFailure{false, os_error_text(EINVAL)});
  }
  // An empty file is answered here with the no-archive text and is not left to libzip.
  if (S_ISREG(st.st_mode) && st.st_size == 0) {
    ::close(fd);
    return err(OpenFailure{true, zip_code_text(ZIP_ER_NOZIP)});
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  int code = 0;
  // On success libzip owns the descriptor; on failure it is still ours and has to be closed.
  zip_t* archive = zip_fdopen(fd, 0, &code);
  if (!archive) {
    ::close(fd);
    return err(OpenFailure{true, zip_code_text(code)});
  }
  auto state = std::make_unique<State>();
  state->path = path;
  state->archive = archive;
  state->limits = limits;
  // Based on the file's size on disk together with the floor and ratio of the limits. It is set
  // once per open and never refilled.
  state->budget = InflateBudget(InflateBudget::limit_for(static_cast<std::uint64_t>(st.st_size),
                                                         limits.package_floor_bytes, limits.package_ratio));
  return DocxPackage(std::move(state));
}

Result<DocxPackage> DocxPackage::open(const std::string& path, InflateLimits limits) {
  auto opened = try_open(path, limits);
  if (opened.ok()) return std::move(opened).value();
  const OpenFailure& f = opened.error();
  if (f.not_an_archive) return app_error_with_path("DOCX.INVALID", "不是有效的 docx(zip): " + f.text, path);
  return app_error_with_path("DOCX.OPEN_FAILED", f.text, path);
}

DocxPackage::DocxPackage(std::unique_ptr<State> state) : state_(std::move(state)) {}
// Defaulted here rather than in the class because destroying the unique_ptr needs the complete
// State. A package that was moved from has no state, and its methods must not be called.
DocxPackage::DocxPackage(DocxPackage&&) noexcept = default;
DocxPackage& DocxPackage::operator=(DocxPackage&&) noexcept = default;
DocxPackage::~DocxPackage() = default;

const std::string& DocxPackage::path() const { return state_->path; }

std::uint64_t DocxPackage::entry_count() const {
  // A negative count becomes 0, so loops over the entries simply do not run.
  zip_int64_t n = zip_get_num_entries(state_->archive, 0);
  return n < 0 ? 0 : static_cast<std::uint64_t>(n);
}

Result<std::string, std::string> DocxPackage::entry_name(std::uint64_t index) const {
  const char* name = zip_get_name(state_->archive, index, 0);
  if (!name) return err(archive_error_text(state_->archive));
  return std::string(name);
}

std::optional<std::uint64_t> DocxPackage::find(std::string_view name) const {
  // The copy supplies the terminating NUL that libzip needs and a string_view does not promise.
  zip_int64_t index = zip_name_locate(state_->archive, std::string(name).c_str(), ZIP_FL_ENC_GUESS);
  if (index < 0) return std::nullopt;
  return static_cast<std::uint64_t>(index);
}

// An unknown size is given as 0, which passes the checks in open_file; charge then does the
// limiting as the bytes arrive.
std::uint64_t DocxPackage::declared_size(std::uint64_t index) const {
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(state_->archive, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) return 0;
  return st.size;
}

bool DocxPackage::budget_spent() const { return state_->budget_spent; }

// entry_total already includes the n new bytes. The budget is charged first in either case, but if
// both limits are passed the entry's text wins and budget_spent stays as it was. Callers inflate
// before they charge, so the excess is at most one buffer.
std::optional<std::string> DocxPackage::charge(std::uint64_t index, std::uint64_t entry_total, std::uint64_t n) {
  const bool within_budget = state_->budget.take(n);
  if (entry_total > state_->limits.entry_bytes) {
    auto name = entry_name(index);
    return entry_too_large_text(name.ok() ? name.value() : std::string(), state_->limits.entry_bytes);
  }
  if (!within_budget) {
    state_->budget_spent = true;
    return package_too_large_text(state_->budget.limit());
  }
  return std::nullopt;
}

void ZipFileClose::operator()(zip_file* file) const { zip_fclose(file); }

// Refuses by declared size before anything is inflated. The comparison with the budget takes
// nothing from it; only charge does.
Result<ZipFileHandle, std::string> DocxPackage::open_file(std::uint64_t index, std::uint64_t declared,
                                                          bool compressed) {
  if (declared > state_->limits.entry_bytes) {
    auto name = entry_name(index);
    return err(entry_too_large_text(name.ok() ? name.value() : std::string(), state_->limits.entry_bytes));
  }
  if (declared > state_->budget.left()) {
    state_->budget_spent = true;
    return err(package_too_large_text(state_->budget.limit()));
  }
  zip_file_t* file = zip_fopen_index(state_->archive, index, compressed ? ZIP_FL_COMPRESSED : 0);
  if (!file) return err(archive_error_text(state_->archive));
  return ZipFileHandle(file);
}

Result<DocxPackage::EntryReader, std::string> DocxPackage::open_entry(std::uint64_t index) {
  ZipFileHandle file = TRY(open_file(index, declared_size(index), false));
  return EntryReader(this, std::move(file), index);
}

Result<std::size_t, std::string> DocxPackage::EntryReader::read(char* buf, std::size_t n) {
  zip_int64_t got = zip_fread(file_.get(), buf, n);
  if (got < 0) return err(file_error_text(file_.get()));
  read_ += static_cast<std::uint64_t>(got);
  if (auto over = package_->charge(index_, read_, static_cast<std::uint64_t>(got))) return err(std::move(*over));
  return static_cast<std::size_t>(got);
}

// Answers only when the size, compressed size, checksum and method are all known, because
// CompressedReader compares its results with them. Stored entries give nullopt.
std::optional<DocxPackage::DeflatedEntry> DocxPackage::deflated(std::uint64_t index) const {
  zip_stat_t st;
  zip_stat_init(&st);
  constexpr zip_uint64_t kNeeded = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC | ZIP_STAT_COMP_METHOD;
  if (zip_stat_index(state_->archive, index, 0, &st) != 0 || (st.valid & kNeeded) != kNeeded) return std::nullopt;
  if (st.comp_method != ZIP_CM_DEFLATE) return std::nullopt;
  return DeflatedEntry{st.size, st.comp_size, st.crc};
}

// Inflates the compressed bytes on the side only to verify and count them; the output buffer is
// overwritten each round. It lives behind a pointer because zlib's internal state refers back to
// the z_stream, which therefore must not move with the reader.
struct DocxPackage::CompressedReader::Check {
  DeflatedEntry declared;
  z_stream zs{};
  bool ended = false;
  std::uint64_t inflated = 0;
  std::uint32_t crc = 0;
  std::vector<char> out = std::vector<char>(65536);
  // Negative window bits select raw deflate data without a zlib header, the form used inside a
  // zip.
  explicit Check(DeflatedEntry d) : declared(d) { inflateInit2(&zs, -MAX_WBITS); }
  ~Check() { inflateEnd(&zs); }
};

Result<DocxPackage::CompressedReader, std::string> DocxPackage::open_compressed(std::uint64_t index) {
  auto declared = deflated(index);
  if (!declared) return err(std::string("条目不是 deflate 压缩"));
  ZipFileHandle file = TRY(open_file(index, declared->size, true));
  return CompressedReader(this, std::move(file), index, *declared);
}

DocxPackage::CompressedReader::CompressedReader(DocxPackage* package, ZipFileHandle file, std::uint64_t index,
                                                DeflatedEntry declared)
    : package_(package), file_(std::move(file)), index_(index), check_(std::make_unique<Check>(declared)) {}
DocxPackage::CompressedReader::CompressedReader(CompressedReader&&) noexcept = default;
DocxPackage::CompressedReader::~CompressedReader() = default;

// The caller gets the bytes still compressed, and they are checked along the way. Size and
// checksum are compared only at the end, so the entry is verified only once a read has returned 0.
Result<std::size_t, std::string> DocxPackage::CompressedReader::read(char* buf, std::size_t n) {
  zip_int64_t got = zip_fread(file_.get(), buf, n);
  if (got < 0) return err(file_error_text(file_.get()));
  Check& c = *check_;
  if (got == 0) {
    if (!c.ended || c.inflated != c.declared.size || c.crc != c.declared.crc) return err(zip_code_text(ZIP_ER_CRC));
    return std::size_t{0};
  }
  if (c.ended) return err(zip_code_text(ZIP_ER_INCONS));
  c.zs.next_in = reinterpret_cast<Bytef*>(buf);
  c.zs.avail_in = static_cast<uInt>(got);
  // A small compressed block can inflate to many times the output buffer, so each round is charged
  // separately and an oversized entry stops in the middle of a block.
  while (c.zs.avail_in > 0 && !c.ended) {
    c.zs.next_out = reinterpret_cast<Bytef*>(c.out.data());
    c.zs.avail_out = static_cast<uInt>(c.out.size());
    int rc = inflate(&c.zs, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) return err(zip_code_text(ZIP_ER_INCONS));
    std::size_t produced = c.out.size() - c.zs.avail_out;
    c.crc = static_cast<std::uint32_t>(
        crc32(c.crc, reinterpret_cast<const Bytef*>(c.out.data()), static_cast<uInt>(produced)));
    c.inflated += produced;
    if (auto over = package_->charge(index_, c.inflated, produced)) return err(std::move(*over));
    if (rc == Z_STREAM_END) c.ended = true;
    if (rc == Z_BUF_ERROR) break;
  }
  return static_cast<std::size_t>(got);
}

Result<std::string, std::string> DocxPackage::read(std::uint64_t index) {
  EntryReader reader = TRY(open_entry(index));
  std::string out;
  // The declared size may lie: no more is reserved than the budget allows.
  out.reserve(static_cast<std::size_t>(std::min(declared_size(index), state_->budget.left())));
  char buf[65536];
  for (;;) {
    std::size_t n = TRY(reader.read(buf, sizeof buf));
    if (n == 0) break;
    out.append(buf, n);
  }
  return out;
}

// A leading part of the text is never returned: invalid UTF-8 anywhere fails the whole read.
Result<std::string, std::string> DocxPackage::read_text(std::uint64_t index) {
  std::string text = TRY(read(index));
  if (!is_valid_utf8(text)) return err(std::string("内容不是有效的 UTF-8"));
  return text;
}

// Reads in whole pieces, so the result may exceed want: 100 wanted in pieces of 64 can give 128
// bytes. A short entry gives what it has. A read error after opening also just ends the loop, so a
// spent budget shows only through budget_spent.
Result<std::string, std::string> DocxPackage::read_head(std::uint64_t index, std::size_t want, std::size_t piece) {
  EntryReader reader = TRY(open_entry(index));
  std::string out;
  std::string buf(piece, '\0');
  while (out.size() < want) {
    auto n = reader.read(buf.data(), piece);
    if (!n.ok() || n.value() == 0) break;
    out.append(buf.data(), n.value());
  }
  return out;
}

}  // namespace vellicor
