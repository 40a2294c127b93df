// Render engine threads on the os layer: start a named thread, join it for
// its exit code, close it.
#pragma once

#include <cstdint>

#include "os/os.h"

// A thread object: the started flag belongs to the render bridge; the handle
// is null when no thread is attached.
struct rxThread {
  int32_t started = 0;
  os::Thread* handle = nullptr;
};

// Creates the thread suspended with the stack size (0: default), the affinity
// mask (0: any core), the priority index (0 normal, 1 below normal, 2 above
// normal, 3 lowest, 4 highest, 5 the creator's) and the name, stores the
// handle and resumes it. 1 on success, 0 when the thread cannot be created.
int rxStartThread(rxThread* thread, os::ThreadEntry entry, void* argument, uint64_t affinityMask,
                  int priority, uint32_t stackSize, const char* name);
// Waits without time-out for the thread, returns its exit code and closes the
// handle. 0 when no thread is attached.
uint32_t rxJoinThread(rxThread* thread);
// Closes the handle unless none is attached (a running thread is joined).
void rxCloseThread(rxThread* thread);
