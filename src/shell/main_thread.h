// Hand-over of work to the GTK main loop, which owns every window. Replies,
// events and window changes are made there, whatever thread asks for them.
#pragma once

#include <functional>
#include <future>

namespace vellicor {

// Runs fn on the main loop: at once when the caller is the thread running
// the default main context, otherwise queued as an idle callback.
void run_on_main(std::function<void()> fn);

// Runs fn on the main loop and waits for its result.
template <class T>
T run_on_main_and_wait(std::function<T()> fn) {
  auto task = std::make_shared<std::packaged_task<T()>>(std::move(fn));
  std::future<T> result = task->get_future();
  run_on_main([task] { (*task)(); });
  return result.get();
}

}  // namespace vellicor
