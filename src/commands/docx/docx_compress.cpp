/*
 * Writes a copy of a Word package in which pictures are replaced by smaller re-encodings.
 * largest_edge first measures the pictures to get the target edge; then one loop over the entries
 * submits pictures to the worker pool and queues pictures and plain entries in slots, and flush
 * writes that queue from its front so the input order is kept. write_picture picks the smaller
 * bytes and records renames in Pass. Relationship and content-type parts are held back until the
 * last picture is written, because only then are the renames complete.
 */
#include "commands/docx/docx_compress.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <memory>
#include <set>
#include <variant>

#include "commands/docx/docx_writer.h"
#include "commands/docx/package_parts.h"
#include "commands/docx/media_names.h"
#include "commands/docx/picture_info.h"
#include "commands/docx/picture_recode.h"
#include "commands/docx/reference_rename.h"
#include "commands/files/file_names.h"
#include "platform/file_io.h"
#include "platform/machine.h"

namespace vellicor {
namespace {

constexpr std::string_view kJpgDefault = R"(<Default Extension="jpg" ContentType="image/jpeg"/>)";
constexpr std::size_t kMeasureBytes = 65536;
constexpr std::size_t kMeasurePiece = 16384;

// True for [Content_Types].xml and for names such as "word/_rels/document.xml.rels", the parts
// whose text names other entries.
bool is_deferred(std::string_view name) {
  return name == kContentTypesPart || (name.find("_rels/") != std::string_view::npos && name.ends_with(".rels"));
}

// One picture on its way through the workers.
struct PictureJob {
  std::string entry;
  std::uint64_t index = 0;
  // Shared by the queued slot and the worker's closure, so the buffer lives until both are done
  // with it, without a copy.
  std::shared_ptr<const std::string> bytes;
};

// Replaced pictures wait in an unnamed temporary file until the package is
// written.
class SpillFile {
 public:
  SpillFile() : file_(std::tmpfile()) {}
  ~SpillFile() {
    if (file_) std::fclose(file_);
  }
  // Appends bytes; answers their offset.
  Result<std::uint64_t> append(std::string_view bytes) {
    if (!file_) return app_error_new("UNKNOWN", os_error_text(errno));
    std::uint64_t at = size_;
    for (std::size_t done = 0; done < bytes.size();) {
      ssize_t n = ::pwrite(fileno(file_), bytes.data() + done, bytes.size() - done, static_cast<off_t>(at + done));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return app_error_new("UNKNOWN", os_error_text(errno));
      done += static_cast<std::size_t>(n);
    }
    // Moved on only after all bytes are written, so a failed append leaves the next offset
    // unchanged. After a first picture of 1000 bytes at 0, the second starts at 1000.
    size_ += bytes.size();
    return at;
  }
  int fd() const { return fileno(file_); }

 private:
  std::FILE* file_;
  std::uint64_t size_ = 0;
};

// A byte range of the spill file, served as the content of a package entry. Each object keeps its
// own position and reads with pread, so many can share one descriptor; the SpillFile must outlive
// their reads, as only a reference is held.
class SpilledEntry : public EntryContent {
 public:
  SpilledEntry(const SpillFile& spill, std::uint64_t offset, std::uint64_t size)
      : spill_(spill), offset_(offset), size_(size) {}
  std::uint64_t size() const override { return size_; }
  Status open() override {
    read_ = 0;
    return {};
  }
  Result<std::size_t> read(char* buf, std::size_t n) override {
    std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(n, size_ - read_));
    if (want == 0) return std::size_t{0};
    ssize_t got = ::pread(spill_.fd(), buf, want, static_cast<off_t>(offset_ + read_));
    // Zero bytes before the entry's end means the file is shorter than recorded, which is reported
    // as EIO rather than as a normal end.
    if (got <= 0) return app_error_new("UNKNOWN", os_error_text(got < 0 ? errno : EIO));
    read_ += static_cast<std::uint64_t>(got);
    return static_cast<std::size_t>(got);
  }

 private:
  const SpillFile& spill_;
  std::uint64_t offset_, size_, read_ = 0;
};

// The largest longest edge readable from the first 64 KiB of the pictures.
Result<std::uint64_t> largest_edge(DocxPackage& package) {
  std::uint64_t largest = 0;
  for (std::uint64_t i = 0; i < package.entry_count(); ++i) {
    auto name = package.entry_name(i);
    if (!name.ok()) return app_error_new("UNKNOWN", name.error());
    if (!name->starts_with(kMediaPrefix)) continue;
    auto head = package.read_head(i, kMeasureBytes, kMeasurePiece);
    if (!head.ok()) return app_error_new("UNKNOWN", head.error());
    // A picture whose edge cannot be read does not count; with none readable the result is 0.
    if (auto edge = longest_edge(head.value())) largest = std::max<std::uint64_t>(largest, *edge);
  }
  return largest;
}

// The state of the writing pass.
struct Pass {
  DocxPackage& package;
  DocxWriter& writer;
  SpillFile& spill;
  std::set<std::string> names;  // every entry name of the input and every name written
  // Old entry name to new one, only for pictures whose name changed.
  PartRenames renames;
  std::uint64_t original = 0, compressed = 0, count = 0;
};

// Writes one finished picture: the re-encoded bytes under a new name when
// they are strictly fewer, else the stored entry unchanged.
Status write_picture(Pass& pass, const PictureJob& job, const std::optional<Recoded>& recoded) {
  if (recoded && recoded->bytes.size() < job.bytes->size()) {
    std::string_view file = last_component(job.entry);
    std::size_t dot = file.rfind('.');
    std::string stem(dot == std::string_view::npos ? file : file.substr(0, dot));
    std::string wanted = std::string(kMediaPrefix) + stem + "." + recoded->extension;
    // The picture's own old name counts as free, so image1.jpg re-encoded as jpg keeps it;
    // image1.png becoming jpg must avoid an image1.jpg already in the package, even one not
    // written yet.
    std::string chosen =
        free_name(wanted, [&](const std::string& name) { return name != job.entry && pass.names.count(name); });
    std::uint64_t offset = TRY(pass.spill.append(recoded->bytes));
    TRY(pass.writer.add_content(chosen, std::make_unique<SpilledEntry>(pass.spill, offset, recoded->bytes.size())));
    pass.names.insert(chosen);
    if (chosen != job.entry) pass.renames[job.entry] = chosen;
    pass.compressed += recoded->bytes.size();
  } else {
    TRY(pass.writer.add_copy(job.entry, pass.package, job.index));
    pass.names.insert(job.entry);
    pass.compressed += job.bytes->size();
  }
  return {};
}

std::string finish_deferred(const std::string& name, std::string text, const PartRenames& renames) {
  if (name != kContentTypesPart) return rename_relationship_targets(text, name, renames);
  text = rename_part_names(text, renames);
  std::size_t close = text.find("</Types>");
  // Added even when no picture became a jpg, since only the text is looked at.
  if (text.find(R"(Extension="jpg")") == std::string::npos && close != std::string::npos)
    text.insert(close, kJpgDefault);
  return text;
}

}  // namespace

Result<json> compress_docx(const CompressRequest& request, InflateLimits limits, ThreadPool& pool) {
  DocxPackage package = TRY(DocxPackage::open(request.path, limits));
  std::uint64_t p = std::clamp<std::uint32_t>(request.resolution_pct, 10, 100);
  // Integer arithmetic, multiplied first: an edge of 1999 at 50 percent gives 999.
  std::uint64_t target = TRY(largest_edge(package)) * p / 100;
  RecodeSettings settings{request.format == "png", static_cast<int>(std::clamp<std::uint32_t>(request.quality, 1, 100)),
                          target};

  DocxWriter writer = TRY(DocxWriter::create(request.out_path));
  SpillFile spill;
  Pass pass{package, writer, spill, {}, {}, 0, 0, 0};
  for (std::uint64_t i = 0; i < package.entry_count(); ++i) {
    auto name = package.entry_name(i);
    if (!name.ok()) return app_error_new("UNKNOWN", name.error());
    // All names are gathered before the first write, so a new name cannot collide with an entry
    // that comes later.
    pass.names.insert(name.value());
  }

  const ParallelLimits workers =
      decode_limits(request.threads ? std::optional<std::size_t>(request.threads) : std::nullopt);
  // Pictures read ahead of the one being written: enough to keep every
  // worker busy, no more.
  const std::size_t window = workers.workers * 2;
  ParallelMap<std::optional<Recoded>> recodes(workers, pool);
  // Output slots in input order: a picture job, or an entry copied as it is.
  std::deque<std::variant<PictureJob, std::uint64_t>> slots;
  // Writes from the front while it can. A copied entry goes out at once; a picture waits until
  // pending() reaches the window, and holds back everything behind it. With 4 workers the window
  // is 8, so the first picture is written after the eighth is submitted. With all set, the queue
  // is emptied. Slots and submissions must stay in step, as each picture slot takes one result.
  auto flush = [&](bool all) -> Status {
    while (!slots.empty()) {
      if (auto* index = std::get_if<std::uint64_t>(&slots.front())) {
        auto name = package.entry_name(*index);
        TRY(writer.add_copy(name.value(), package, *index));
      } else {
        if (!all && recodes.pending() < window) return {};
        // A picture whose re-encoding failed, even for want of memory, is
        // carried over unchanged.
        std::optional<ParallelMap<std::optional<Recoded>>::Outcome> outcome = recodes.take();
        // Left empty on failure, which makes write_picture copy the stored entry.
        std::optional<Recoded> recoded;
        if (outcome && outcome->ok()) recoded = std::move(*outcome).value();
        TRY(write_picture(pass, std::get<PictureJob>(slots.front()), recoded));
      }
      slots.pop_front();
    }
    return {};
  };

  std::vector<std::pair<std::string, std::string>> deferred;
  for (std::uint64_t i = 0; i < package.entry_count(); ++i) {
    std::string name = package.entry_name(i).value();
    if (name.ends_with('/')) continue;
    if (is_deferred(name)) {
      auto text = package.read_text(i);
      if (!text.ok()) return app_error_new("UNKNOWN", "解压 " + name + " 失败: " + text.error());
      deferred.emplace_back(name, std::move(text).value());
    } else if (is_media_entry(name)) {
      auto bytes = package.read(i);
      if (!bytes.ok()) return app_error_new("UNKNOWN", "解压失败: " + bytes.error());
      PictureJob job{name, i, std::make_shared<const std::string>(std::move(bytes).value())};
      ++pass.count;
      pass.original += job.bytes->size();
      // The closure takes its own share of the bytes because job is moved into slots right after.
      recodes.submit(recode_memory_estimate(*job.bytes),
                     [bytes = job.bytes, settings] { return recode_picture(*bytes, settings); });
      slots.emplace_back(std::move(job));
    } else {
      slots.emplace_back(i);
    }
    TRY(flush(false));
  }
  // Must precede the deferred parts: it writes the remaining pictures and so completes renames.
  TRY(flush(true));
  for (auto& [name, text] : deferred) TRY(writer.add_text(name, finish_deferred(name, std::move(text), pass.renames)));
  TRY(writer.finish());

  json reply = json::object();
  reply["out_path"] = request.out_path;
  reply["original_bytes"] = pass.original;
  reply["compressed_bytes"] = pass.compressed;
  reply["image_count"] = pass.count;
  // From 2000 to 500 bytes gives 75; the zero case avoids dividing by zero when there are no
  // pictures.
  reply["saved_percent"] =
      pass.original == 0 ? 0.0
                         : (1.0 - static_cast<double>(pass.compressed) / static_cast<double>(pass.original)) * 100.0;
  return reply;
}

}  // namespace vellicor
