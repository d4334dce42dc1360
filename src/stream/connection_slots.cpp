#include "stream/connection_slots.h"

#include <sys/ioctl.h>
#include <sys/socket.h>

#include <algorithm>

namespace vellicor {

namespace {

// How often a waiting newcomer looks again for a connection turned silent.
constexpr std::chrono::milliseconds kRecheck{50};

// Bytes that arrived on the socket and are not read yet.
int unread_bytes(int fd) {
  int unread = 0;
  return ::ioctl(fd, FIONREAD, &unread) == 0 ? unread : 0;
}

}  // namespace

std::list<std::shared_ptr<ConnectionSlots::Entry>>::iterator ConnectionSlots::oldest_silent(
    std::chrono::steady_clock::time_point now) {
  return std::find_if(held_.begin(), held_.end(), [&](const std::shared_ptr<Entry>& e) {
    return !e->head_read && now - e->admitted >= grace_ && unread_bytes(e->fd) == 0;
  });
}

ConnectionSlots::Ticket ConnectionSlots::admit(int fd) {
  std::unique_lock lock(mutex_);
  while (held_.size() >= max_) {
    auto oldest = oldest_silent(std::chrono::steady_clock::now());
    if (oldest == held_.end()) {
      freed_.wait_for(lock, kRecheck);
      continue;
    }
    // Under the lock the entry's descriptor is still open: its thread closes
    // it only after release(), which takes the lock.
    (*oldest)->dropped = true;
    ::shutdown((*oldest)->fd, SHUT_RDWR);
    held_.erase(oldest);
    ++dropped_;
  }
  auto entry = std::make_shared<Entry>(Entry{fd, std::chrono::steady_clock::now()});
  held_.push_back(entry);
  return Ticket(this, std::move(entry));
}

std::size_t ConnectionSlots::dropped() const {
  std::lock_guard lock(mutex_);
  return dropped_;
}

void ConnectionSlots::release(const std::shared_ptr<Entry>& entry) {
  {
    std::lock_guard lock(mutex_);
    if (entry->dropped) return;
    held_.remove(entry);
  }
  freed_.notify_one();
}

bool ConnectionSlots::Ticket::head_read() {
  std::lock_guard lock(slots_->mutex_);
  if (entry_->dropped) return false;
  entry_->head_read = true;
  return true;
}

bool ConnectionSlots::Ticket::dropped() const {
  std::lock_guard lock(slots_->mutex_);
  return entry_->dropped;
}

ConnectionSlots::Ticket::~Ticket() {
  if (entry_) slots_->release(entry_);
}

}  // namespace vellicor
