#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <csignal>

#include "platform/memory_reuse.h"
#include "shell/app_main.h"
#include "shell/render_mode.h"

namespace {

// A standard descriptor closed at start is reopened on /dev/null, so that
// later files never take its number.
void reopen_closed_std_fds() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1) continue;
    int null_fd = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (null_fd >= 0 && null_fd != fd) {
      dup2(null_fd, fd);
      close(null_fd);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  vellicor::keep_freed_memory_for_reuse();
  std::signal(SIGPIPE, SIG_IGN);
  reopen_closed_std_fds();
  pthread_setname_np(pthread_self(), "main");
  vellicor::prefer_cpu_rendering_without_gpu();
  return vellicor::run(argc, argv);
}
