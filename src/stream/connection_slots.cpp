#include "stream/connection_slots.h"

#include <sys/socket.h>

#include <algorithm>

namespace vellicor {

ConnectionSlots::Ticket ConnectionSlots::admit(int fd) {
  std::unique_lock lock(mutex_);
  while (held_.size() >= max_) {
    auto oldest = std::find_if(held_.begin(), held_.end(), [](const auto& e) { return !e->head_read; });
    if (oldest == held_.end()) {
      freed_.wait(lock);
      continue;
    }
    // Under the lock the entry's descriptor is still open: its thread closes
    // it only after release(), which takes the lock.
    (*oldest)->dropped = true;
    ::shutdown((*oldest)->fd, SHUT_RDWR);
    held_.erase(oldest);
    ++dropped_;
  }
  auto entry = std::make_shared<Entry>(Entry{fd});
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
