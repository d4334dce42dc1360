/*
 * Tracks one run of failed accepts, from which both the growing delay and the two log lines
 * follow.
 */
#include "stream/accept_backoff.h"

#include <algorithm>
#include <cerrno>
#include <string>

#include "platform/file_io.h"
#include "stream/media_log.h"

namespace vellicor {

bool AcceptBackoff::passing_failure(int errnum) { return errnum == EINTR || errnum == ECONNABORTED; }

std::chrono::milliseconds AcceptBackoff::failed(int errnum) {
  if (failures_++ == 0) {
    media_log(log_dir_, "ACCEPT ERR " + os_error_text(errnum));
    wait_ = kFirstWait;
  } else {
    // The waits run 10, 20, 40, 80, 160, 320, 640 and then 1000 ms, where they stay until an
    // accept succeeds.
    wait_ = std::min(wait_ * 2, kLongestWait);
  }
  return wait_;
}

void AcceptBackoff::succeeded() {
  if (failures_ == 0) return;
  media_log(log_dir_, "ACCEPT OK after " + std::to_string(failures_) + " failed accepts");
  failures_ = 0;
}

}  // namespace vellicor
