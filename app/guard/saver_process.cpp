// fork and exec of /proc/self/exe, so that the saver is the same build as the guard whatever
// the search path says. Every other descriptor of the guard is close-on-exec.
#include "app/guard/saver_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace guard {
namespace {

void keepAcrossExec(int fd) { fcntl(fd, F_SETFD, fcntl(fd, F_GETFD) & ~FD_CLOEXEC); }

[[noreturn]] void execSaver(int socket, int pictureFd, std::uint32_t window,
                            std::optional<int> scale) {
  keepAcrossExec(socket);
  keepAcrossExec(pictureFd);
  const std::string socketText = std::to_string(socket);
  const std::string pictureText = std::to_string(pictureFd);
  const std::string windowText = std::to_string(window);
  const std::string scaleText = scale ? std::to_string(*scale) : std::string();
  const char* arguments[] = {"kavrin",         "--guarded-by",   socketText.c_str(),
                             pictureText.c_str(), windowText.c_str(),
                             scale ? "--scale" : nullptr, scaleText.c_str(), nullptr};
  execv("/proc/self/exe", const_cast<char* const*>(arguments));
  _exit(127);
}

}  // namespace

std::optional<SaverProcess> startSaver(int pictureFd, std::uint32_t window,
                                       std::optional<int> scale) {
  int pair[2];
  if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair) != 0) return std::nullopt;
  const pid_t pid = fork();
  if (pid < 0) {
    close(pair[0]);
    close(pair[1]);
    return std::nullopt;
  }
  if (pid == 0) {
    // The handlers' pipe is the guard's; the saver starts with a plain signal mask and every
    // signal the guard ignores back at its default (an ignored signal stays ignored across
    // exec): the saver chooses its own.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    for (int number = 1; number < NSIG; ++number) {
      struct sigaction action {};
      if (sigaction(number, nullptr, &action) == 0 && action.sa_handler == SIG_IGN) {
        signal(number, SIG_DFL);
      }
    }
    execSaver(pair[1], pictureFd, window, scale);
  }
  close(pair[1]);
  return SaverProcess{pid, pair[0]};
}

void endSaver(SaverProcess& saver) {
  if (saver.pid > 0) {
    kill(saver.pid, SIGKILL);
    while (waitpid(saver.pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  if (saver.socket >= 0) close(saver.socket);
  saver = SaverProcess{};
}

bool saverEnded(SaverProcess& saver) {
  if (saver.pid <= 0) return true;
  if (waitpid(saver.pid, nullptr, WNOHANG) != saver.pid) return false;
  saver.pid = -1;
  return true;
}

}  // namespace guard
