// ByteSource: random-access reads from a file or a memory buffer, for the
// header readers, which look at a few bytes here and there without loading
// the whole image.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>

namespace vellicor {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Copies up to out.size() bytes from offset into out and answers how many
  // it copied: fewer at the end of the data or on a read error.
  virtual std::size_t read_at(std::uint64_t offset, std::span<std::uint8_t> out) = 0;
  // True when exactly out.size() bytes were copied.
  bool read_exact(std::uint64_t offset, std::span<std::uint8_t> out) { return read_at(offset, out) == out.size(); }
};

class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::span<const std::uint8_t> data) : data_(data) {}
  std::size_t read_at(std::uint64_t offset, std::span<std::uint8_t> out) override;

 private:
  std::span<const std::uint8_t> data_;
};

// Positioned reads (pread) through a descriptor that the caller keeps open;
// the descriptor's own offset does not move.
class DescriptorSource : public ByteSource {
 public:
  explicit DescriptorSource(int fd) : fd_(fd) {}
  std::size_t read_at(std::uint64_t offset, std::span<std::uint8_t> out) override;

 protected:
  int fd_;
};

class FileSource : public DescriptorSource {
 public:
  // The file opened for reading (symbolic links followed); nullptr when it
  // cannot be opened.
  static std::unique_ptr<FileSource> open(const std::filesystem::path& path);
  ~FileSource() override;

 private:
  explicit FileSource(int fd) : DescriptorSource(fd) {}
};

}  // namespace vellicor
