#include "window/messagebox.h"

#include <SDL.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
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

extern char** environ;

namespace platform::window {

namespace {

std::atomic<bool> g_quiet{false};
std::atomic<bool> g_boxProcesses{false};
constexpr const char* kMessageBoxArgument = "--system-message-box";

// A real display: an X or Wayland display is named and SDL's video driver is
// not one of the window-less ones.
bool HasDisplay() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) return false;
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && x11[0] != '\0') || (wayland != nullptr && wayland[0] != '\0');
}

void ReapMessageBoxProcess(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}

// Waits until the box process ends or a quit signal comes; then the box's
// process group (SDL may fork below it) is ended as well.
void WaitForMessageBoxProcess(pid_t child) {
  const int pidDescriptor = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
  if (pidDescriptor < 0) {
    std::fprintf(stderr, "window: pidfd_open: %s; the message box waits for the user alone\n", std::strerror(errno));
    ReapMessageBoxProcess(child);
    return;
  }
  bool cancelled = false;
  for (;;) {
    if (os::QuitSignalCount() != 0) {
      cancelled = true;
      break;
    }
    pollfd waits[2] = {{pidDescriptor, POLLIN, 0}, {os::QuitSignalDescriptor(), POLLIN, 0}};
    const int ready = poll(waits, 2, -1);
    if (ready < 0 && errno != EINTR) {
      cancelled = true;
      break;
    }
    if (ready > 0 && waits[0].revents != 0) break;
  }
  if (cancelled) {
    kill(-child, SIGKILL);
    kill(child, SIGKILL);
  }
  ReapMessageBoxProcess(child);
  close(pidDescriptor);
}

// Starts this program again to show the box; false when it cannot.
bool ShowInMessageBoxProcess(const std::string& title, const std::string& text) {
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // Its own process group, with the default handling of the quit signals.
  posix_spawnattr_setpgroup(&attributes, 0);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGTERM);
  sigaddset(&defaults, SIGINT);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);
  char program[] = "qel";
  std::string argument = kMessageBoxArgument;
  std::string titleCopy = title, textCopy = text;
  char* argv[] = {program, argument.data(), titleCopy.data(), textCopy.data(), nullptr};
  pid_t child = -1;
  const int failed = posix_spawn(&child, "/proc/self/exe", nullptr, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  if (failed != 0) {
    std::fprintf(stderr, "window: posix_spawn: %s; the message box waits for the user alone\n", std::strerror(failed));
    return false;
  }
  WaitForMessageBoxProcess(child);
  return true;
}

}  // namespace

void ShowSystemMessageBox(const std::string& title, const std::string& text) {
  std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
  std::fflush(stderr);
  if (g_quiet.load() || !HasDisplay()) return;
  // A quit request already made closes the box before it opens.
  if (os::QuitSignalCount() != 0) return;
  if (g_boxProcesses.load() && ShowInMessageBoxProcess(title, text)) return;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

void SetSystemMessageBoxesQuiet(bool quiet) { g_quiet.store(quiet); }

bool RunMessageBoxProcess(int argc, char** argv) {
  if (argc != 4 || argv[1] == nullptr || std::strcmp(argv[1], kMessageBoxArgument) != 0) return false;
  // The box dies with the program that waits for it.
  const pid_t parent = getppid();
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) return true;
  // With SDL's video up the box is the video driver's own, as in the game.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    std::fprintf(stderr, "window: SDL_InitSubSystem(SDL_INIT_VIDEO): %s; trying the box without it\n", SDL_GetError());
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, argv[2], argv[3], nullptr) != 0)
    std::fprintf(stderr, "window: SDL_ShowSimpleMessageBox: %s; no message box\n", SDL_GetError());
  SDL_Quit();
  return true;
}

void UseMessageBoxProcesses(bool on) { g_boxProcesses.store(on); }

}  // namespace platform::window
