/*
 * Lets one thread stop work that others are running, through shared flags with wake functions, and
 * keeps a register of the flags in use by command name. A token's mutex covers both its subscriber
 * list and the wake calls; the register has a mutex of its own, which is released before any token
 * is cancelled.
 */
#include "app/cancellation.h"

#include <atomic>
#include <utility>
#include <vector>

namespace vellicor {

// Lives on the heap so that its address, which State keeps as a raw pointer, survives moves of the
// Subscription.
struct CancelToken::Subscription::Entry {
  std::weak_ptr<CancelToken::State> state;
  std::function<void()> wake;
};

struct CancelToken::State {
  std::atomic<bool> cancelled{false};
  std::mutex mutex;  // guards subscribers and serialises wake calls with unsubscribing
  std::vector<Subscription::Entry*> subscribers;
};

CancelToken::CancelToken() : state_(std::make_shared<State>()) {}

bool CancelToken::cancelled() const { return state_->cancelled.load(); }

void CancelToken::cancel() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  // The exchange lets only the first cancel through, so no wake runs twice.
  if (state_->cancelled.exchange(true)) return;
  // Runs under the mutex, so a wake must not reset a subscription to this token: reset would wait
  // for the same lock.
  for (Subscription::Entry* entry : state_->subscribers) entry->wake();
}

CancelToken::Subscription CancelToken::on_cancel(std::function<void()> wake) const {
  Subscription subscription;
  subscription.entry_ = std::make_shared<Subscription::Entry>(Subscription::Entry{state_, std::move(wake)});
  std::lock_guard<std::mutex> lock(state_->mutex);
  // Checked under the lock, so a concurrent cancel either finds the entry listed or has already
  // set the flag; the wake is not lost.
  if (state_->cancelled.load()) {
    subscription.entry_->wake();
  } else {
    state_->subscribers.push_back(subscription.entry_.get());
  }
  return subscription;
}

CancelToken::Subscription& CancelToken::Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    // Unlists the old entry before it is freed; otherwise State would keep a dangling pointer.
    reset();
    entry_ = std::move(other.entry_);
  }
  return *this;
}

void CancelToken::Subscription::reset() {
  if (!entry_) return;
  if (std::shared_ptr<State> state = entry_->state.lock()) {
    std::lock_guard<std::mutex> lock(state->mutex);
    std::erase(state->subscribers, entry_.get());
  }
  entry_.reset();
}

// Clearing the other lease's owner leaves one destructor to erase the slot.
TaskCancels::Lease::Lease(Lease&& other) noexcept
    : owner_(std::exchange(other.owner_, nullptr)), slot_(other.slot_), token_(other.token_) {}

TaskCancels::Lease::~Lease() {
  if (!owner_) return;
  std::lock_guard<std::mutex> lock(owner_->mutex_);
  owner_->running_.erase(slot_);
}

TaskCancels::Lease TaskCancels::enter(std::string_view name) {
  CancelToken token;
  std::lock_guard<std::mutex> lock(mutex_);
  // Multimap iterators stay valid while other runs come and go, so the lease can keep its slot.
  Lease::Slot slot = running_.emplace(std::string(name), token);
  return Lease(this, slot, token);
}

std::size_t TaskCancels::cancel(std::string_view name) {
  std::vector<CancelToken> tokens;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto [first, last] = running_.equal_range(name);
    for (auto it = first; it != last; ++it) tokens.push_back(it->second);
  }
  // The copies share their flags with the running leases.
  for (const CancelToken& token : tokens) token.cancel();
  return tokens.size();
}

}  // namespace vellicor
