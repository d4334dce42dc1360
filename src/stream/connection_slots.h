// The media server's slots: at most `max` connections are handled at once,
// and a connection that has not yet sent its whole request head cannot keep
// a slot from one that comes after it.
//
// Any local process may connect without knowing the token and then stay
// silent; with every slot held that way (and the 60 s receive time-out) the
// page's requests would wait in the listen backlog. So a connection counts as
// droppable while it is silent: its head has not arrived, nothing it sent is
// waiting unread on its socket, and it was admitted at least `grace` ago (a
// client that has just connected, or whose thread has not run yet, is not
// silent). When a new connection finds every slot taken, the oldest droppable
// connection is shut down (its reads end at once and its thread closes it
// without a response) and its slot goes to the newcomer; while none is
// droppable yet, the newcomer waits for a slot to be freed or for a
// connection to turn droppable. Connections whose head arrived (a request
// being answered, an upload receiving its body) are never dropped.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <list>
#include <memory>
#include <mutex>

namespace vellicor {

class ConnectionSlots {
  struct Entry {
    int fd;
    std::chrono::steady_clock::time_point admitted;
    bool head_read = false;
    bool dropped = false;
  };

 public:
  static constexpr std::chrono::milliseconds kGrace{250};

  explicit ConnectionSlots(std::size_t max, std::chrono::milliseconds grace = kGrace)
      : max_(max == 0 ? 1 : max), grace_(grace) {}

  // One admitted connection's hold on its slot, released when destroyed; it
  // must be destroyed before the connection's descriptor is closed.
  class Ticket {
   public:
    Ticket(Ticket&& other) noexcept : slots_(other.slots_), entry_(std::move(other.entry_)) {}
    Ticket(const Ticket&) = delete;
    Ticket& operator=(const Ticket&) = delete;
    ~Ticket();

    // Marks the request head as read: from now on the connection is not
    // dropped. False when it was dropped already.
    bool head_read();
    // Whether the connection was dropped to make room for a newer one.
    bool dropped() const;

   private:
    friend class ConnectionSlots;
    Ticket(ConnectionSlots* slots, std::shared_ptr<Entry> entry) : slots_(slots), entry_(std::move(entry)) {}
    ConnectionSlots* slots_;
    std::shared_ptr<Entry> entry_;
  };

  // For a connection just accepted on `fd`: waits until it may be handled (a
  // free slot, or the oldest droppable connection dropped to make one).
  Ticket admit(int fd);

  // Connections dropped so far for lack of a slot.
  std::size_t dropped() const;

 private:
  void release(const std::shared_ptr<Entry>& entry);
  // The oldest droppable connection (see above), or held_.end().
  std::list<std::shared_ptr<Entry>>::iterator oldest_silent(std::chrono::steady_clock::time_point now);

  const std::size_t max_;
  const std::chrono::milliseconds grace_;
  mutable std::mutex mutex_;
  std::condition_variable freed_;
  std::list<std::shared_ptr<Entry>> held_;  // in admission order
  std::size_t dropped_ = 0;
};

}  // namespace vellicor
