#pragma once
// Threads, critical sections, auto-reset events and sleep of the render
// engine: the only way to threads and synchronisation for the render engine
// and the render bridge.

#include <cstdint>

namespace os {
class Thread;
class Event;
class CriticalSection;
}  // namespace os

// Entry of a thread; its result becomes the thread's exit code.
using rxThreadEntry = std::uint32_t (*)(void* argument);

// A started flag that the render bridge keeps, and the native thread (null
// when no thread is attached).
struct rxThread {
  bool started = false;
  os::Thread* handle = nullptr;
};

// Priority indexes: 0 normal, 1 below normal, 2 above normal, 3 lowest,
// 4 highest, 5 the priority of the calling thread.
enum rxThreadPriority : std::int32_t {
  kRxPriorityNormal = 0,
  kRxPriorityBelowNormal = 1,
  kRxPriorityAboveNormal = 2,
  kRxPriorityLowest = 3,
  kRxPriorityHighest = 4,
  kRxPriorityOfCaller = 5,
};

constexpr int kRxThreadTableEntries = 64;

// Allocates a thread object without a thread into the slot (null when memory
// is exhausted).
void rxCreateThreadObject(rxThread** slot);
// Closes an attached thread, frees the object, clears the slot.
void rxDestroyThreadObject(rxThread** slot);
// Looks up the affinity mask and the stack size by the low 16 bits of their
// indexes (entries of the thread tables) and starts the thread in the slot.
bool rxCreateThread(rxThread** slot, rxThreadEntry entry, const char* name, void* argument, std::uint32_t affinityIndex,
                    std::uint32_t stackIndex, std::int32_t priorityIndex);
// Starts entry(argument) on a new thread: suspended with the stack size (0 the
// default), the affinity mask when it is not 0, the priority from its index,
// the name (the system shows at most 15 bytes of it on Linux; the engine keeps
// the whole name), then resumed. The spare argument is ignored.
bool rxStartThread(rxThread* thread, rxThreadEntry entry, void* argument, void* spare, std::uint64_t affinityMask,
                   std::int32_t priorityIndex, std::uint32_t stackSize, const char* name);
// Waits without time-out for the thread to end, returns its exit code and
// detaches the thread from the object.
std::uint32_t rxJoinThread(rxThread* thread);
// Releases the attached thread (waiting for it to end if it still runs) and
// detaches it from the object.
void rxCloseThread(rxThread* thread);
// The full name the thread was started with ("" without a thread).
const char* rxGetThreadName(const rxThread* thread);
void rxSleep(std::uint32_t milliseconds);

// The thread tables of 64 entries: affinity masks (all ones) and stack sizes
// (0), created at platform start. An index past the tables selects no mask and
// the default stack.
void rxCreateThreadTables();
void rxDestroyThreadTables();
std::uint64_t rxGetThreadAffinityEntry(std::uint32_t index);
std::uint32_t rxGetThreadStackEntry(std::uint32_t index);

// A holder word pointing to a recursive platform critical section.
struct rxCriticalSection {
  os::CriticalSection* section = nullptr;
};

void rxCreateCriticalSection(rxCriticalSection* holder);
void rxDestroyCriticalSection(rxCriticalSection* holder);
void rxEnterCriticalSection(rxCriticalSection* holder);
void rxLeaveCriticalSection(rxCriticalSection* holder);

// A holder word pointing to an auto-reset platform event.
struct rxEvent {
  os::Event* event = nullptr;
};

// Auto-reset, initially unsignalled; the name is ignored.
void rxCreateEvent(rxEvent* holder, const char* name);
void rxCreateEventWithState(rxEvent* holder, bool signalled);
void rxDestroyEvent(rxEvent* holder);
// Non-zero on success.
std::int32_t rxSetEvent(rxEvent* holder);
// Waits without time-out.
void rxWaitEvent(rxEvent* holder);
