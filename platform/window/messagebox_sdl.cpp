#include "window/messagebox.h"

#include <SDL.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "os/os.h"

namespace platform::window {

namespace {

std::atomic<bool> g_quiet{false};

// A real display: an X or Wayland display is named and SDL's video driver is
// not one of the window-less ones.
bool HasDisplay() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) return false;
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && x11[0] != '\0') || (wayland != nullptr && wayland[0] != '\0');
}

// The box runs in a child process of its own process group (SDL may fork
// again below it), so that a quit signal can close it as if cancelled: the
// caller stops waiting and the group is killed. The child dies with the
// game as well.
void RunMessageBoxChild(const std::string& title, const std::string& text, pid_t parent) {
  setpgid(0, 0);
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(0);
  signal(SIGTERM, SIG_DFL);
  signal(SIGINT, SIG_DFL);
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
  // No exit handlers: they belong to the game.
  _exit(0);
}

// Waits until the box's child ends or a quit signal comes; in the second
// case the box's process group is ended.
void WaitForMessageBox(pid_t child) {
  const int pidDescriptor = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
  for (;;) {
    pollfd waits[2] = {{pidDescriptor, POLLIN, 0}, {os::QuitSignalDescriptor(), POLLIN, 0}};
    if (os::QuitSignalCount() != 0) break;
    if (pidDescriptor < 0) {
      // Without process descriptors: a plain wait, not cancellable.
      int status = 0;
      while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
      }
      return;
    }
    const int ready = poll(waits, 2, -1);
    if (ready < 0 && errno != EINTR) break;
    if (ready > 0 && (waits[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
      int status = 0;
      while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
      }
      close(pidDescriptor);
      return;
    }
  }
  kill(-child, SIGKILL);
  kill(child, SIGKILL);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (pidDescriptor >= 0) close(pidDescriptor);
}

}  // namespace

void ShowSystemMessageBox(const std::string& title, const std::string& text) {
  std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
  std::fflush(stderr);
  if (g_quiet.load() || !HasDisplay()) return;
  // A quit request already made closes the box before it opens.
  if (os::QuitSignalCount() != 0) return;
  const pid_t parent = getpid();
  const pid_t child = fork();
  if (child < 0) {
    std::fprintf(stderr, "window: fork: %s; the message box cannot be closed by a signal\n", std::strerror(errno));
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
    return;
  }
  if (child == 0) RunMessageBoxChild(title, text, parent);
  setpgid(child, child);
  WaitForMessageBox(child);
}

void SetSystemMessageBoxesQuiet(bool quiet) { g_quiet.store(quiet); }

}  // namespace platform::window
