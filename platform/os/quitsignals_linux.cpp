// SIGTERM and SIGINT as quit requests: a counter and a self-pipe whose read
// end stays readable once a signal came.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "os/os.h"

namespace os {
namespace {

std::atomic<uint64_t> g_quitSignals{0};
// The pipe is made once per process and kept: a handler may still run while
// the handlers are being restored.
int g_quitPipe[2] = {-1, -1};
bool g_quitInstalled = false;
struct sigaction g_previousTerm;
struct sigaction g_previousInt;

void MarkQuitSignal() {
  // Only the first signal writes, so the pipe never fills and stays
  // readable for every later wait.
  if (g_quitSignals.fetch_add(1) == 0 && g_quitPipe[1] >= 0) {
    const int saved = errno;
    const char byte = 'q';
    ssize_t written;
    do written = write(g_quitPipe[1], &byte, 1);
    while (written < 0 && errno == EINTR);
    errno = saved;
  }
}

void OnQuitSignal(int) { MarkQuitSignal(); }

bool MakeQuitPipe() {
  if (g_quitPipe[0] >= 0) return true;
  if (pipe2(g_quitPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    g_quitPipe[0] = g_quitPipe[1] = -1;
    return false;
  }
  return true;
}

void DrainQuitPipe() {
  if (g_quitPipe[0] < 0) return;
  char buffer[16];
  while (read(g_quitPipe[0], buffer, sizeof buffer) > 0) {
  }
}

}  // namespace

bool InstallQuitSignals() {
  if (g_quitInstalled) return false;
  MakeQuitPipe();
  struct sigaction action = {};
  action.sa_handler = &OnQuitSignal;
  sigemptyset(&action.sa_mask);
  // Interrupted system calls go on: the game's reads and waits do not all
  // expect EINTR; the waits that must end on a signal poll the pipe.
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, &g_previousTerm);
  sigaction(SIGINT, &action, &g_previousInt);
  g_quitInstalled = true;
  return true;
}

void RemoveQuitSignals() {
  if (!g_quitInstalled) return;
  sigaction(SIGTERM, &g_previousTerm, nullptr);
  sigaction(SIGINT, &g_previousInt, nullptr);
  g_quitInstalled = false;
  ClearQuitSignals();
}

uint64_t QuitSignalCount() { return g_quitSignals.load(); }

int QuitSignalDescriptor() { return g_quitPipe[0]; }

void ClearQuitSignals() {
  DrainQuitPipe();
  g_quitSignals.store(0);
}

void RaiseQuitSignalForTest() {
  MakeQuitPipe();
  MarkQuitSignal();
}

}  // namespace os
