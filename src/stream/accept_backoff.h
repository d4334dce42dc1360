// How the media server's accepting thread meets failing accepts: it waits
// before the next try instead of retrying at once (a process out of
// descriptors would otherwise spin at full CPU, since the pending
// connection stays queued), and says so in the media log once per run of
// failures instead of once per try.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>

namespace vellicor {

class AcceptBackoff {
 public:
  static constexpr std::chrono::milliseconds kFirstWait{10};
  static constexpr std::chrono::milliseconds kLongestWait{1000};

  explicit AcceptBackoff(std::filesystem::path log_dir) : log_dir_(std::move(log_dir)) {}

  // Whether a failure with errno errnum concerns only the one pending
  // connection (interrupted, or aborted by the peer), so the next accept may
  // follow at once.
  static bool passing_failure(int errnum);

  // A failed accept with errno errnum: the first of a run logs
  // "ACCEPT ERR <system text>" (best effort: out of descriptors the log
  // cannot be opened either). Answers how long to wait before the next try:
  // kFirstWait, doubled after every further failure up to kLongestWait.
  std::chrono::milliseconds failed(int errnum);

  // An accepted connection: after a run of failures logs
  // "ACCEPT OK after <n> failed accepts" and starts over.
  void succeeded();

 private:
  std::filesystem::path log_dir_;
  std::uint64_t failures_ = 0;
  std::chrono::milliseconds wait_{0};
};

}  // namespace vellicor
