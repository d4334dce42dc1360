/*
 * Implements the two cached thread pools and the text for exceptions. submit queues a job and then
 * either wakes an idle worker or starts a detached one; worker_loop takes jobs until it has been
 * idle for a minute or the pool is stopping. Queue, counters and flags live in Shared, guarded by
 * its one mutex, and each worker holds a reference to it, so a worker may outlive its ThreadPool
 * object.
 */
#include "app/runtime.h"

#include <pthread.h>

#include <system_error>
#include <thread>
#include <typeinfo>

namespace vellicor {

struct ThreadPool::Shared {
  std::string name;
  std::size_t max_threads;
  std::mutex mutex;
  std::condition_variable cv;
  std::condition_variable idle_cv;  // signalled when every thread is idle
  std::deque<std::function<void()>> queue;
  std::size_t threads = 0;
  std::size_t idle = 0;
  bool stopping = false;
};

namespace {

void worker_loop(std::shared_ptr<ThreadPool::Shared> shared);

}  // namespace

ThreadPool::ThreadPool(std::string name, std::size_t max_threads) : shared_(std::make_shared<Shared>()) {
  shared_->name = std::move(name);
  // A bound of 0 would make submit queue every job without ever starting a thread, so it is raised
  // to 1.
  shared_->max_threads = max_threads == 0 ? 1 : max_threads;
}

ThreadPool::~ThreadPool() {
  // Nothing is joined here: workers finish the queued jobs, then leave, and the last reference
  // frees Shared.
  std::lock_guard<std::mutex> lock(shared_->mutex);
  shared_->stopping = true;
  shared_->cv.notify_all();
}

namespace {

void worker_loop(std::shared_ptr<ThreadPool::Shared> shared) {
  // Linux limits a thread name to 15 bytes plus the terminator and refuses longer ones. The name
  // is read without the lock because it is set before any worker starts.
  std::string thread_name = shared->name.substr(0, 15);
  pthread_setname_np(pthread_self(), thread_name.c_str());
  std::unique_lock<std::mutex> lock(shared->mutex);
  for (;;) {
    ++shared->idle;
    // wait_idle depends on this signal, sent by the last thread to fall idle. The idle count
    // changes under the same lock as the queue, so a job just taken is never mistaken for
    // idleness.
    if (shared->queue.empty() && shared->idle == shared->threads) shared->idle_cv.notify_all();
    bool got =
        shared->cv.wait_for(lock, std::chrono::seconds(60), [&] { return shared->stopping || !shared->queue.empty(); });
    --shared->idle;
    // When stopping, a worker leaves only once the queue is empty, so jobs already submitted still
    // run.
    if (!got || (shared->stopping && shared->queue.empty())) break;
    auto job = std::move(shared->queue.front());
    shared->queue.pop_front();
    lock.unlock();
    try {
      job();
    } catch (...) {
    }
    // A captured object's destructor may itself call submit, which would deadlock if the mutex
    // were held.
    job = nullptr;  // release captures before taking the lock again
    lock.lock();
  }
  --shared->threads;
}

}  // namespace

void ThreadPool::submit(std::function<void()> job) {
  std::unique_lock<std::mutex> lock(shared_->mutex);
  shared_->queue.push_back(std::move(job));
  // The queue size already includes this job, and a notified worker counts as idle until it wakes.
  // With one idle thread, a first submit sees 1 >= 1 and notifies; a second, arriving before it
  // wakes, sees 1 >= 2 fail and starts a thread.
  if (shared_->idle >= shared_->queue.size() || shared_->threads >= shared_->max_threads) {
    shared_->cv.notify_one();
    return;
  }
  // Counted before unlocking, so simultaneous submits cannot exceed the bound.
  ++shared_->threads;
  lock.unlock();
  try {
    std::thread(worker_loop, shared_).detach();
  } catch (const std::system_error&) {
    // No thread could start (out of memory or of threads): the job stays
    // queued for a thread that runs or starts later.
    lock.lock();
    // Without taking the count back, idle could never equal threads again and wait_idle would
    // always time out.
    --shared_->threads;
  }
}

bool ThreadPool::wait_idle(std::chrono::milliseconds limit) {
  std::unique_lock<std::mutex> lock(shared_->mutex);
  return shared_->idle_cv.wait_for(lock, limit,
                                   [&] { return shared_->queue.empty() && shared_->idle == shared_->threads; });
}

Runtime& Runtime::global() {
  // Deliberately left on the heap: detached workers may still use the pools while static objects
  // are destroyed at exit.
  static Runtime* runtime = new Runtime();
  return *runtime;
}

Runtime::Runtime() : tasks_("task-worker", 512), blocking_("blocking", kMaxBlockingThreads) {}

// Rethrows the exception to learn its type, so error must not be null. A std::runtime_error("x")
// gives: task panicked with message "x".
std::string describe_panic(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return std::string("task panicked with message \"") + e.what() + "\"";
  } catch (...) {
    return "task panicked";
  }
}

}  // namespace vellicor
