/*
 * Writes a package through libzip with callbacks on both sides: entry contents are pulled in
 * through one source and the finished archive goes out through another into a temporary file.
 * Adding an entry only registers it; contents are opened and read when finish() closes the
 * archive. Texts, bridges and the packages being copied from must therefore live until then. The
 * output path is replaced by the final commit, after the archive has closed without error.
 */
#include "commands/docx/docx_writer.h"

#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <filesystem>

#include "platform/part_file.h"
#include "commands/files/fs_ops.h"
#include "fs/path_safety.h"
#include "platform/file_io.h"

namespace vellicor {
namespace fs = std::filesystem;

namespace {

constexpr zip_uint16_t kDosTime = 0x0000;
// The DOS date packs year since 1980, month and day: 0x0021 is month 1 and day 1 of 1980. A fixed
// stamp keeps the time of writing out of the package.
constexpr zip_uint16_t kDosDate = 0x0021;
constexpr zip_uint32_t kDeflateLevel = 6;
// The Unix file mode sits in the upper 16 bits of the external attributes; 0100644 is a regular
// file, writable by its owner and readable by all.
constexpr zip_uint32_t kRegularFileAttributes = (0100644u) << 16;

// The bridge between a libzip source and an EntryContent; it records the
// content's failure for finish().
struct SourceBridge {
  std::unique_ptr<EntryContent> content;
  // libzip carries just error codes, so the full error is kept here for finish() to return.
  std::optional<AppError> failure;
  zip_error_t error;
};

// Answers libzip's requests for one entry. A failure returns -1 after setting the bridge's error,
// which libzip then fetches with ZIP_SOURCE_ERROR.
zip_int64_t bridge_callback(void* user, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
  auto* bridge = static_cast<SourceBridge*>(user);
  switch (cmd) {
    case ZIP_SOURCE_OPEN: {
      Status opened = bridge->content->open();
      if (opened.ok()) return 0;
      bridge->failure = std::move(opened).error();
      zip_error_set(&bridge->error, ZIP_ER_READ, 0);
      return -1;
    }
    case ZIP_SOURCE_READ: {
      auto n = bridge->content->read(static_cast<char*>(data), static_cast<std::size_t>(len));
      if (n.ok()) return static_cast<zip_int64_t>(n.value());
      // The first failure is kept, as it is the one that explains the others.
      if (!bridge->failure) bridge->failure = std::move(n).error();
      zip_error_set(&bridge->error, ZIP_ER_READ, 0);
      return -1;
    }
    case ZIP_SOURCE_CLOSE:
      return 0;
    case ZIP_SOURCE_STAT: {
      auto* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, len, &bridge->error);
      if (!st) return -1;
      zip_stat_init(st);
      st->size = bridge->content->size();
      st->valid |= ZIP_STAT_SIZE;
      // Reporting the deflate method tells libzip that the bytes are already compressed. It
      // matches the method place_entry sets, so they are copied without being inflated and
      // deflated again; size and CRC must then come from here too.
      if (auto deflated = bridge->content->deflated()) {
        st->comp_size = deflated->compressed_size;
        st->comp_method = ZIP_CM_DEFLATE;
        st->crc = deflated->crc;
        st->valid |= ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC;
      }
      return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(&bridge->error, data, len);
    // Nothing to release: the bridge belongs to the writer's State, not to the source.
    case ZIP_SOURCE_FREE:
      return 0;
    case ZIP_SOURCE_SUPPORTS:
      // The list ends with -1. Seeking is not offered, so contents are read from front to back.
      return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                            ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
      zip_error_set(&bridge->error, ZIP_ER_OPNOTSUPP, 0);
      return -1;
  }
}

// An entry of another package: its compressed bytes when it is deflated,
// else its content.
class CopiedEntry : public EntryContent {
 public:
  // Whether the entry is deflated is decided once here, so that the reported sizes and the reader
  // opened later agree. The package is held by reference and must outlive the writer's finish().
  CopiedEntry(DocxPackage& from, std::uint64_t index, std::string name)
      : from_(from), index_(index), name_(std::move(name)), deflated_(from.deflated(index)) {}
  // The uncompressed size in both cases; the compressed one is reported through deflated().
  std::uint64_t size() const override { return deflated_ ? deflated_->size : from_.declared_size(index_); }
  std::optional<Deflated> deflated() const override {
    if (!deflated_) return std::nullopt;
    return Deflated{deflated_->compressed_size, deflated_->crc};
  }
  // Fills exactly one of the two readers, and read() picks whichever is set.
  Status open() override {
    if (deflated_) {
      auto reader = from_.open_compressed(index_);
      if (!reader.ok()) return failed(reader.error());
      compressed_.emplace(std::move(reader).value());
    } else {
      auto reader = from_.open_entry(index_);
      if (!reader.ok()) return failed(reader.error());
      plain_.emplace(std::move(reader).value());
    }
    return {};
  }
  Result<std::size_t> read(char* buf, std::size_t n) override {
    auto got = compressed_ ? compressed_->read(buf, n) : plain_->read(buf, n);
    if (!got.ok()) return failed(got.error());
    // Releases the reader at the end of the data, so that a package with many entries does not
    // keep them all open until the writer is destroyed. Reading again requires another open().
    if (got.value() == 0) {
      compressed_.reset();
      plain_.reset();
    }
    return got.value();
  }

 private:
  AppError failed(const std::string& error) const {
    return app_error_new("UNKNOWN", "拷贝 " + name_ + " 失败: " + error);
  }
  DocxPackage& from_;
  std::uint64_t index_;
  std::string name_;
  std::optional<DocxPackage::DeflatedEntry> deflated_;
  std::optional<DocxPackage::CompressedReader> compressed_;
  std::optional<DocxPackage::EntryReader> plain_;
};

// Codes that concern the archive's file. finish() reports them as a write failure with the
// system's text, provided a system error came with them.
bool is_file_system_error(int code) {
  return code == ZIP_ER_TMPOPEN || code == ZIP_ER_RENAME || code == ZIP_ER_WRITE || code == ZIP_ER_CLOSE ||
         code == ZIP_ER_OPEN || code == ZIP_ER_REMOVE || code == ZIP_ER_SEEK || code == ZIP_ER_TELL;
}

// The archive's own file: libzip writes the finished package through this
// source into the temporary file, which finish() then renames over the
// output. The source reports that no archive exists yet, and answers a
// request to remove the archive (made when it would have no entries) by
// recording it.
struct TempSink {
  // Borrowed from State::temp, which must outlive its use here.
  int fd = -1;
  bool removed = false;
  zip_error_t error;
};

// Reads errno, so it must be called directly after the failed system call.
zip_int64_t sink_fail(TempSink* sink, int zip_code) {
  zip_error_set(&sink->error, zip_code, errno);
  return -1;
}

zip_int64_t sink_callback(void* user, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
  auto* sink = static_cast<TempSink*>(user);
  switch (cmd) {
    case ZIP_SOURCE_STAT:
      // ENOENT is how libzip learns that the archive does not exist yet and has to be created.
      zip_error_set(&sink->error, ZIP_ER_READ, ENOENT);
      return -1;
    case ZIP_SOURCE_OPEN:
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_FREE:
    case ZIP_SOURCE_READ:
    case ZIP_SOURCE_SEEK:
    case ZIP_SOURCE_TELL:
      return 0;
    case ZIP_SOURCE_BEGIN_WRITE:
    case ZIP_SOURCE_ROLLBACK_WRITE:
      // Beginning and rolling back both empty the file and rewind it, so leftover bytes of an
      // earlier attempt cannot trail the archive.
      if (::ftruncate(sink->fd, 0) != 0 || ::lseek(sink->fd, 0, SEEK_SET) < 0) return sink_fail(sink, ZIP_ER_WRITE);
      return 0;
    case ZIP_SOURCE_WRITE: {
      const char* bytes = static_cast<const char*>(data);
      zip_uint64_t done = 0;
      // write() may accept fewer bytes than asked: if 4096 of 10000 are taken, the next round
      // continues at 4096. An interrupted call is repeated.
      while (done < len) {
        ssize_t n = ::write(sink->fd, bytes + done, len - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return sink_fail(sink, ZIP_ER_WRITE);
        done += static_cast<zip_uint64_t>(n);
      }
      return static_cast<zip_int64_t>(len);
    }
    // libzip moves back to complete an entry's local header once its sizes and CRC are known, so
    // the sink has to be seekable.
    case ZIP_SOURCE_SEEK_WRITE: {
      auto* args = ZIP_SOURCE_GET_ARGS(zip_source_args_seek_t, data, len, &sink->error);
      if (!args) return -1;
      if (::lseek(sink->fd, static_cast<off_t>(args->offset), args->whence) < 0) return sink_fail(sink, ZIP_ER_SEEK);
      return 0;
    }
    case ZIP_SOURCE_TELL_WRITE: {
      off_t at = ::lseek(sink->fd, 0, SEEK_CUR);
      if (at < 0) return sink_fail(sink, ZIP_ER_TELL);
      return at;
    }
    // The data is already in the temporary file; putting it in place is left to finish().
    case ZIP_SOURCE_COMMIT_WRITE:
      return 0;
    case ZIP_SOURCE_REMOVE:
      sink->removed = true;
      return 0;
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(&sink->error, data, len);
    case ZIP_SOURCE_SUPPORTS:
      return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                            ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL,
                                            ZIP_SOURCE_SUPPORTS, ZIP_SOURCE_BEGIN_WRITE, ZIP_SOURCE_COMMIT_WRITE,
                                            ZIP_SOURCE_ROLLBACK_WRITE, ZIP_SOURCE_WRITE, ZIP_SOURCE_SEEK_WRITE,
                                            ZIP_SOURCE_TELL_WRITE, ZIP_SOURCE_REMOVE, -1);
    default:
      zip_error_set(&sink->error, ZIP_ER_OPNOTSUPP, 0);
      return -1;
  }
}

}  // namespace

// Lives on the heap because libzip holds the address of the sink, which must not change when the
// DocxWriter is moved.
struct DocxWriter::State {
  std::string out_path;
  PartFile temp;
  TempSink sink;
  zip_t* archive = nullptr;
  std::uint64_t entries = 0;
  // libzip keeps pointers to the elements of both deques. Appending to a deque leaves existing
  // elements where they are, while a vector could move them.
  std::deque<std::string> texts;
  std::deque<SourceBridge> bridges;
  explicit State(PartFile t) : temp(std::move(t)) {
    sink.fd = temp.fd();
    zip_error_init(&sink.error);
  }
  ~State() {
    // Discarding comes first, since it frees the sources and may still call back into the bridges
    // and the sink. The archive is null after a successful finish().
    if (archive) zip_discard(archive);
    for (SourceBridge& b : bridges) zip_error_fini(&b.error);
    zip_error_fini(&sink.error);
  }
};

Result<DocxWriter> DocxWriter::create(const std::string& out_path) {
  // The C calls below would end the path at the NUL byte and work on a different file.
  if (has_nul_byte(out_path)) return nul_path_error("DOCX.WRITE_FAILED", "path", out_path);
  fs::path parent = fs::path(out_path).parent_path();
  if (!parent.empty()) {
    auto made = create_dirs(parent);
    if (!made.ok()) return os_failure("DIR.CREATE_FAILED", made.error(), "path", parent.string());
  }
  // Refused early; otherwise a directory at the output path would show up only at the final
  // rename, after all the work.
  struct stat st {};
  if (::stat(out_path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
    return app_error_with_path("DOCX.WRITE_FAILED", os_error_text(EISDIR), out_path);
  auto temp = PartFile::create(out_path);
  if (!temp.ok()) return app_error_with_path("DOCX.WRITE_FAILED", os_error_text(temp.error()), out_path);
  auto state = std::make_unique<State>(std::move(temp).value());
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_function_create(sink_callback, &state->sink, &error);
  if (source) state->archive = zip_open_from_source(source, ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!state->archive) {
    // libzip takes ownership of the source only when the open succeeds, so after a failure it is
    // freed here.
    if (source) zip_source_free(source);
    AppError failure = app_error_with_path("DOCX.WRITE_FAILED", zip_error_strerror(&error), out_path);
    zip_error_fini(&error);
    return failure;
  }
  zip_error_fini(&error);
  state->out_path = out_path;
  return DocxWriter(std::move(state));
}

DocxWriter::DocxWriter(std::unique_ptr<State> state) : state_(std::move(state)) {}
// Defaulted here rather than in the header because destroying the unique_ptr needs the complete
// State.
DocxWriter::DocxWriter(DocxWriter&&) noexcept = default;
DocxWriter& DocxWriter::operator=(DocxWriter&&) noexcept = default;
DocxWriter::~DocxWriter() = default;

namespace {

Status place_entry(zip_t* archive, std::string_view name, zip_source_t* source) {
  // Without the overwrite flag, libzip refuses a name that is already in the archive. The source
  // passes to the archive on success, so it is freed by hand only when adding fails.
  zip_int64_t index = zip_file_add(archive, std::string(name).c_str(), source, ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    zip_source_free(source);
    return app_error_new("UNKNOWN", zip_error_strerror(zip_get_error(archive)));
  }
  auto i = static_cast<zip_uint64_t>(index);
  if (zip_set_file_compression(archive, i, ZIP_CM_DEFLATE, kDeflateLevel) != 0 ||
      zip_file_set_dostime(archive, i, kDosTime, kDosDate, 0) != 0 ||
      zip_file_set_external_attributes(archive, i, 0, ZIP_OPSYS_UNIX, kRegularFileAttributes) != 0)
    return app_error_new("UNKNOWN", zip_error_strerror(zip_get_error(archive)));
  return {};
}

}  // namespace

Status DocxWriter::add_text(std::string_view name, std::string text) {
  const std::string& kept = state_->texts.emplace_back(std::move(text));
  // The last argument, 0, leaves ownership of the buffer with the caller. libzip reads it at close
  // without having copied it, which is why the text is stored in State first.
  zip_source_t* source = zip_source_buffer(state_->archive, kept.data(), kept.size(), 0);
  if (!source) return app_error_new("UNKNOWN", zip_error_strerror(zip_get_error(state_->archive)));
  TRY(place_entry(state_->archive, name, source));
  ++state_->entries;
  return {};
}

Status DocxWriter::add_copy(std::string_view name, DocxPackage& from, std::uint64_t index) {
  // The name inside the source package is looked up for error messages; the new entry gets the
  // name passed in.
  auto source_name = from.entry_name(index);
  if (!source_name.ok()) return app_error_new("UNKNOWN", source_name.error());
  return add_content(name, std::make_unique<CopiedEntry>(from, index, source_name.value()));
}

Status DocxWriter::add_content(std::string_view name, std::unique_ptr<EntryContent> content) {
  // The bridge is stored before the source is made, so the pointer given to libzip is already the
  // lasting one.
  SourceBridge& bridge = state_->bridges.emplace_back();
  bridge.content = std::move(content);
  zip_error_init(&bridge.error);
  zip_source_t* source = zip_source_function(state_->archive, bridge_callback, &bridge);
  if (!source) return app_error_new("UNKNOWN", zip_error_strerror(zip_get_error(state_->archive)));
  TRY(place_entry(state_->archive, name, source));
  ++state_->entries;
  return {};
}

Status DocxWriter::finish() {
  // libzip would remove an archive without entries: refused before, so the
  // output is either a complete package or left as it was.
  if (state_->entries == 0) return app_error_new("UNKNOWN", std::string(kEmptyPackageText));
  zip_t* archive = state_->archive;
  // This is where contents are read, compressed and written. On failure the archive stays open,
  // and the State destructor discards it.
  if (zip_close(archive) != 0) {
    // A content's own error says more than the generic read error libzip reports for it, so it
    // takes precedence.
    for (SourceBridge& b : state_->bridges)
      if (b.failure) return *b.failure;
    zip_error_t* error = zip_get_error(archive);
    int system = zip_error_code_system(error);
    if (is_file_system_error(zip_error_code_zip(error)) && system != 0)
      return app_error_with_path("DOCX.WRITE_FAILED", os_error_text(system), state_->out_path);
    return app_error_new("UNKNOWN", zip_error_strerror(error));
  }
  // A successful close has freed the archive; clearing the pointer keeps the destructor from
  // discarding it again.
  state_->archive = nullptr;
  if (auto moved = state_->temp.commit(state_->out_path); !moved.ok())
    return app_error_with_path("DOCX.WRITE_FAILED", os_error_text(moved.error()), state_->out_path);
  return {};
}

}  // namespace vellicor
