// Threads with the small stacks the engine's workers ask for (the latency
// probe's receive thread 16 KiB, the online check 8 KiB) start and run in a
// build without the sanitizers, whose own stack floor would hide a stack too
// small. Those sizes come from a system where the size asked for is the
// first part of the stack made ready, and the stack grows past it: their
// threads' frames (the broker's calls, formatted text) take more than that.
#include "os/os.h"

#include <cstdio>
#include <cstring>

namespace {

thread_local char t_scratch[96 * 1024];

uint32_t UseStack(void* argument) {
  // Some tens of kilobytes of frame and a touch of the TLS block.
  volatile char frame[40 * 1024];
  std::memset(const_cast<char*>(frame), 1, sizeof(frame));
  t_scratch[sizeof(t_scratch) - 1] = frame[100];
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(argument)) + t_scratch[sizeof(t_scratch) - 1];
}

}  // namespace

int main() {
  struct Case {
    const char* name;
    size_t stack;
  };
  const Case cases[] = {
      {"kxNetSessionQosRecvThread", 16 * 1024},
      {"kxNetOnlineCheckThread", 8 * 1024},
      {"one byte", 1},
      {"system default", 0},
  };
  int failures = 0;
  uintptr_t n = 0;
  for (const Case& c : cases) {
    ++n;
    os::ThreadParams params;
    params.name = c.name;
    params.stackSize = c.stack;
    os::Thread* thread = os::CreateThread(&UseStack, reinterpret_cast<void*>(n * 10), params);
    if (thread == nullptr) {
      std::fprintf(stderr, "FAIL: %s (%zu bytes asked): not started\n", c.name, c.stack);
      ++failures;
      continue;
    }
    os::ResumeThread(thread);
    const uint32_t code = os::JoinThread(thread);
    os::DestroyThread(thread);
    if (code != n * 10 + 1) {
      std::fprintf(stderr, "FAIL: %s: exit code %u, not %u\n", c.name, code, static_cast<unsigned>(n * 10 + 1));
      ++failures;
    }
  }
  if (failures == 0) std::printf("ok: %zu threads ran\n", sizeof(cases) / sizeof(cases[0]));
  return failures == 0 ? 0 : 1;
}
