#include "rxthread.h"

int rxStartThread(rxThread* thread, os::ThreadEntry entry, void* argument, uint64_t affinityMask,
                  int priority, uint32_t stackSize, const char* name) {
  os::ThreadParams params;
  params.name = name;
  params.affinityMask = affinityMask;
  params.priority = priority;
  params.stackSize = stackSize;
  os::Thread* handle = os::CreateThread(entry, argument, params);
  if (handle == nullptr) return 0;
  thread->handle = handle;
  os::ResumeThread(handle);
  return 1;
}

uint32_t rxJoinThread(rxThread* thread) {
  if (thread->handle == nullptr) return 0;
  const uint32_t code = os::JoinThread(thread->handle);
  os::DestroyThread(thread->handle);
  thread->handle = nullptr;
  return code;
}

void rxCloseThread(rxThread* thread) {
  if (thread->handle == nullptr) return;
  os::DestroyThread(thread->handle);
  thread->handle = nullptr;
}
