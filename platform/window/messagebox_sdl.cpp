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
#include <mutex>
#include <vector>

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

// Ends a box process and its group (SDL may fork below it) and reaps it.
void EndMessageBoxProcess(pid_t child) {
  kill(-child, SIGKILL);
  kill(child, SIGKILL);
  ReapMessageBoxProcess(child);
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
  if (cancelled)
    EndMessageBoxProcess(child);
  else
    ReapMessageBoxProcess(child);
  close(pidDescriptor);
}

// Starts this program again to show the box: the box process's id, or -1
// when it cannot be started (said on stderr with what happens instead).
pid_t SpawnMessageBoxProcess(const std::string& title, const std::string& text, const char* instead) {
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
    std::fprintf(stderr, "window: posix_spawn: %s; %s\n", std::strerror(failed), instead);
    return -1;
  }
  return child;
}

// Notices left open while the program goes on.
std::mutex g_noticeLock;
std::vector<pid_t> g_notices;

}  // namespace

void ShowSystemMessageBox(const std::string& title, const std::string& text) {
  std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
  std::fflush(stderr);
  if (g_quiet.load() || !HasDisplay()) return;
  // A quit request already made closes the box before it opens.
  if (os::QuitSignalCount() != 0) return;
  if (g_boxProcesses.load()) {
    const pid_t child = SpawnMessageBoxProcess(title, text, "the message box waits for the user alone");
    if (child > 0) {
      WaitForMessageBoxProcess(child);
      return;
    }
  }
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

void ShowSystemNotice(const std::string& title, const std::string& text) {
  std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
  std::fflush(stderr);
  // Only a box of its own process can stay open while this one goes on.
  if (g_quiet.load() || !HasDisplay() || !g_boxProcesses.load() || os::QuitSignalCount() != 0) return;
  const pid_t child = SpawnMessageBoxProcess(title, text, "no notice box");
  if (child <= 0) return;
  std::lock_guard<std::mutex> hold(g_noticeLock);
  // Notices the user closed already are reaped here.
  for (auto it = g_notices.begin(); it != g_notices.end();) {
    int status = 0;
    if (waitpid(*it, &status, WNOHANG) == *it)
      it = g_notices.erase(it);
    else
      ++it;
  }
  g_notices.push_back(child);
}

void CloseSystemNotices() {
  std::lock_guard<std::mutex> hold(g_noticeLock);
  for (pid_t child : g_notices) EndMessageBoxProcess(child);
  g_notices.clear();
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
