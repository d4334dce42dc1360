// A budget of inflated bytes for reading one compressed file (a DOCX
// package, the object streams of a PDF). Every inflated byte is counted
// against it as it is read, so a small file that inflates to gigabytes is
// stopped once the budget is spent, however many entries or streams it
// spreads them over and however many threads take its pieces.
//
// The budget is a floor plus a multiple of the file's size on disk: real
// documents inflate to a few times their size (pictures hardly at all, XML
// ten to twenty times), a file of deflated zeros to a thousand times.
#pragma once

#include <atomic>
#include <cstdint>

namespace vellicor {

inline constexpr std::uint64_t kInflateFloorBytes = std::uint64_t{256} << 20;
inline constexpr std::uint64_t kInflateRatio = 16;

class InflateBudget {
 public:
  explicit InflateBudget(std::uint64_t limit) : limit_(limit) {}
  InflateBudget(const InflateBudget& other) : limit_(other.limit_), used_(other.used_.load()) {}
  InflateBudget& operator=(const InflateBudget& other) {
    limit_ = other.limit_;
    used_ = other.used_.load();
    return *this;
  }

  // floor + ratio x file_bytes, saturating.
  static std::uint64_t limit_for(std::uint64_t file_bytes, std::uint64_t floor = kInflateFloorBytes,
                                 std::uint64_t ratio = kInflateRatio) {
    if (ratio != 0 && file_bytes > (UINT64_MAX - floor) / ratio) return UINT64_MAX;
    return floor + ratio * file_bytes;
  }

  // Counts n more inflated bytes; false once the total has passed the limit.
  bool take(std::uint64_t n) { return used_.fetch_add(n) + n <= limit_; }
  std::uint64_t limit() const { return limit_; }
  // What may still be inflated (0 once spent).
  std::uint64_t left() const {
    const std::uint64_t used = used_.load();
    return used >= limit_ ? 0 : limit_ - used;
  }

 private:
  std::uint64_t limit_;
  std::atomic<std::uint64_t> used_{0};
};

}  // namespace vellicor
