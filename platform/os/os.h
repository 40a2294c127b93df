// Operating-system services for the engine: threads, events, recursive
// locks, sleep, clocks and page reservation. One interface, a Linux back end
// (os_linux.cpp) and fakes for tests (FakeClock, reservation failures).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace os {

// ---------------------------------------------------------------------------
// Threads

// Entry of a thread; its return value becomes the thread's exit code.
using ThreadEntry = uint32_t (*)(void* argument);

// Priority index of a new thread.
enum ThreadPriority : int {
  kPriorityNormal = 0,
  kPriorityBelowNormal = 1,
  kPriorityAboveNormal = 2,
  kPriorityLowest = 3,
  kPriorityHighest = 4,
  kPriorityOfCreator = 5,
};

struct ThreadParams {
  const char* name = nullptr;      // full name, kept in the thread object
  uint64_t affinityMask = 0;       // 0: any core; errors applying it are ignored
  int priority = kPriorityNormal;  // index 0-5, see ThreadPriority
  size_t stackSize = 0;            // 0: the system's default
};

class Thread;

// Creates a thread that waits until ResumeThread before it runs the entry.
// Returns null when the system cannot create it, after a line on stderr
// naming the thread and the system's reason.
Thread* CreateThread(ThreadEntry entry, void* argument, const ThreadParams& params);
// Lets a created thread run its entry. Further calls do nothing.
void ResumeThread(Thread* thread);
// Waits without time-out for the thread to end and returns its exit code.
// A thread that was never resumed is released without running its entry
// (exit code 0). Joining twice returns the same code.
uint32_t JoinThread(Thread* thread);
// Releases the thread object. A thread still running is joined first.
void DestroyThread(Thread* thread);
// The full name the thread was created with ("" without one).
const char* ThreadName(const Thread* thread);
// The name the system shows (at most 15 bytes on Linux).
// Writes it into out (size bytes, terminated); false when it cannot be read.
bool SystemThreadName(const Thread* thread, char* out, size_t size);
// Niceness the back end gave the thread once it ran (0 before).
int ThreadNiceness(const Thread* thread);
// The stack a thread asking for the given bytes gets (0: the system's
// default): at least the system's least stack and a floor that holds the
// thread's static TLS and the sanitizers' larger frames, in whole pages.
size_t ThreadStackSize(size_t requested);

// Identifier of the calling thread, unique among living threads, never 0.
uint64_t CurrentThreadId();
// Number of processors available to the process (at least 1).
int ProcessorCount();

// ---------------------------------------------------------------------------
// Events

class Event {
 public:
  // An auto-reset event releases one waiter per Set and becomes unsignalled
  // again; a manual-reset event stays signalled until Reset.
  explicit Event(bool manualReset = false, bool initiallySignalled = false);
  ~Event();
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  void Set();
  void Reset();
  // Waits without time-out.
  void Wait();
  // Waits at most the given milliseconds of real time; true when signalled.
  bool WaitFor(uint32_t milliseconds);

 private:
  struct Impl;
  Impl* impl_;
};

// ---------------------------------------------------------------------------
// Recursive lock: the owning thread may lock again; each Lock needs its Unlock.

class CriticalSection {
 public:
  CriticalSection();
  ~CriticalSection();
  CriticalSection(const CriticalSection&) = delete;
  CriticalSection& operator=(const CriticalSection&) = delete;

  void Lock();
  bool TryLock();
  void Unlock();

 private:
  struct Impl;
  Impl* impl_;
};

// ---------------------------------------------------------------------------
// Time. Both clocks count from an arbitrary start (CLOCK_MONOTONIC) unless a
// fake clock is installed.

uint64_t NowMicroseconds();
uint64_t NowMilliseconds();
// CPU time the calling thread has used (CLOCK_THREAD_CPUTIME_ID; no fake
// clock), and the whole process (every thread).
uint64_t ThreadCpuMicroseconds();
uint64_t ProcessCpuMicroseconds();
// Sleeps the calling thread (a fake clock advances its time instead).
void Sleep(uint32_t milliseconds);

// A pair of functions that replaces the clocks and Sleep for the whole
// process, for every thread. Installing other hooks (or null) returns once
// no call is left inside the hooks replaced: they may end then, while other
// threads go on reading the time.
struct ClockHooks {
  uint64_t (*nowMicroseconds)(void* context) = nullptr;
  void (*sleepMilliseconds)(void* context, uint32_t milliseconds) = nullptr;
  void* context = nullptr;
};
// Null restores the real clock. The hooks object must outlive its install.
void SetClockHooks(const ClockHooks* hooks);

// A fake clock for tests: installed for its lifetime, time only moves when
// the test advances it or when a thread sleeps (Sleep advances the time by
// the requested amount, tells the observer and yields, without waiting).
class FakeClock {
 public:
  using SleepObserver = void (*)(void* context, uint32_t milliseconds);

  explicit FakeClock(uint64_t startMicroseconds = 0);
  ~FakeClock();
  FakeClock(const FakeClock&) = delete;
  FakeClock& operator=(const FakeClock&) = delete;

  void AdvanceMicroseconds(uint64_t microseconds);
  void AdvanceMilliseconds(uint64_t milliseconds);
  uint64_t Microseconds() const;
  // Number of Sleep calls and their total milliseconds since creation.
  uint64_t SleepCalls() const;
  uint64_t SleptMilliseconds() const;
  // Called on the sleeping thread for every Sleep (null removes it).
  void SetSleepObserver(SleepObserver observer, void* context);

 private:
  static uint64_t Now(void* self);
  static void DoSleep(void* self, uint32_t milliseconds);

  ClockHooks hooks_;
  std::atomic<uint64_t> now_;
  std::atomic<uint64_t> sleepCalls_{0};
  std::atomic<uint64_t> sleptMilliseconds_{0};
  std::atomic<SleepObserver> observer_{nullptr};
  std::atomic<void*> observerContext_{nullptr};
};

// ---------------------------------------------------------------------------
// Page reservation: read-write memory straight from the system.

// Reserves size bytes (rounded up to pages); null on failure or size 0.
void* ReservePages(size_t size);
// Returns pages reserved with ReservePages (same size). Null does nothing.
void ReleasePages(void* base, size_t size);
// Bytes currently reserved through ReservePages (after rounding).
size_t ReservedPageBytes();
// Failure injection: after `successes` more successful reservations, the
// next `failures` reservations return null. (0, 0) turns injection off.
void InjectReserveFailures(int successes, int failures);

// ---------------------------------------------------------------------------
// Quit signals: SIGTERM and SIGINT ask the program to end the way a window
// close does instead of killing it. The handler only counts the signal and
// makes a descriptor readable; the window pump turns each new signal into a
// close request, and blocking waits (message boxes, test holds) poll the
// descriptor to give up at once.

// Installs the handler for both signals; true when this call installed it,
// false when it was there already.
bool InstallQuitSignals();
// Restores the handlers that were there before InstallQuitSignals and
// forgets the signals received.
void RemoveQuitSignals();
// Number of quit signals received since InstallQuitSignals (or since the
// last ClearQuitSignals).
uint64_t QuitSignalCount();
// Readable from the first quit signal on (it stays readable until
// ClearQuitSignals); -1 before the first InstallQuitSignals.
int QuitSignalDescriptor();
// Forgets the signals received (tests).
void ClearQuitSignals();
// Counts a quit signal as the handler does, without a signal (tests).
void RaiseQuitSignalForTest();

}  // namespace os
