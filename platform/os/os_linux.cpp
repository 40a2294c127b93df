// Linux back end of the os layer: pthreads, condition variables, recursive
// mutexes, CLOCK_MONOTONIC and mmap.
#include "os/os.h"

#include <pthread.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

namespace os {
namespace {

// A requested stack is a size that sufficed on the original platform, where
// it is committed as it grows; here the whole stack is reserved up front (and
// only touched pages cost memory), and it also holds the thread's static TLS
// and descriptor, so a small request (8 or 16 KiB) makes pthread_create fail.
// Every build raises it to the same floor; AddressSanitizer's red zones make
// frames several times larger and need it too.
constexpr size_t kStackFloor = 256 * 1024;

// Linux shows at most 15 bytes of a thread's name.
constexpr size_t kSystemNameBytes = 15;

pid_t CurrentTid() { return static_cast<pid_t>(syscall(SYS_gettid)); }

int NiceOf(pid_t tid) {
  errno = 0;
  const int value = getpriority(PRIO_PROCESS, static_cast<id_t>(tid));
  return errno == 0 ? value : 0;
}

// Windows-style priority steps (-2..+2) become nice steps of 5.
int NicenessFor(int priority, int creatorNice) {
  switch (priority) {
    case kPriorityBelowNormal: return 5;
    case kPriorityAboveNormal: return -5;
    case kPriorityLowest: return 10;
    case kPriorityHighest: return -10;
    case kPriorityOfCreator: return creatorNice;
    default: return 0;
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Threads

class Thread {
 public:
  ThreadEntry entry = nullptr;
  void* argument = nullptr;
  std::string name;
  uint64_t affinityMask = 0;
  int niceness = 0;  // wanted niceness
  pthread_t handle{};
  std::atomic<int> appliedNiceness{0};

  std::mutex mutex;
  std::condition_variable gate;
  bool resumed = false;
  bool cancelled = false;
  bool joined = false;
  uint32_t exitCode = 0;

  static void* Main(void* self);
};

void* Thread::Main(void* self) {
  Thread* t = static_cast<Thread*>(self);
  // Settings are applied while the thread is still held at the gate, as a
  // suspended thread would have them before it first runs.
  std::string systemName = t->name.substr(0, kSystemNameBytes);
  pthread_setname_np(pthread_self(), systemName.c_str());
  if (t->affinityMask != 0) {
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int cpu = 0; cpu < 64 && cpu < CPU_SETSIZE; ++cpu) {
      if (t->affinityMask & (uint64_t{1} << cpu)) CPU_SET(cpu, &set);
    }
    pthread_setaffinity_np(pthread_self(), sizeof(set), &set);  // errors ignored
  }
  const pid_t tid = CurrentTid();
  setpriority(PRIO_PROCESS, static_cast<id_t>(tid), t->niceness);  // errors ignored
  t->appliedNiceness.store(NiceOf(tid));

  {
    std::unique_lock<std::mutex> lock(t->mutex);
    t->gate.wait(lock, [t] { return t->resumed || t->cancelled; });
    if (t->cancelled) return nullptr;
  }
  const uint32_t code = t->entry(t->argument);
  std::lock_guard<std::mutex> lock(t->mutex);
  t->exitCode = code;
  return nullptr;
}

size_t ThreadStackSize(size_t requested) {
  if (requested == 0) return 0;
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  const size_t size = std::max({requested, static_cast<size_t>(PTHREAD_STACK_MIN), kStackFloor});
  return (size + page - 1) / page * page;
}

namespace {

// Starts the thread with the requested stack raised to the floor; when the
// system still refuses that size (a static TLS larger than the floor), once
// more with the system's default stack. Returns pthread_create's code.
int StartThread(Thread* t, size_t requested) {
  const size_t size = ThreadStackSize(requested);
  int rc = EINVAL;
  if (size != 0) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    rc = pthread_attr_setstacksize(&attr, size);
    if (rc == 0) rc = pthread_create(&t->handle, &attr, &Thread::Main, t);
    pthread_attr_destroy(&attr);
    if (rc != EINVAL) return rc;
  }
  return pthread_create(&t->handle, nullptr, &Thread::Main, t);
}

}  // namespace

Thread* CreateThread(ThreadEntry entry, void* argument, const ThreadParams& params) {
  if (entry == nullptr) return nullptr;
  Thread* t = new Thread;
  t->entry = entry;
  t->argument = argument;
  t->name = params.name ? params.name : "";
  t->affinityMask = params.affinityMask;
  t->niceness = NicenessFor(params.priority, NiceOf(CurrentTid()));

  const int rc = StartThread(t, params.stackSize);
  if (rc != 0) {
    std::fprintf(stderr, "os: pthread_create: %s; thread \"%s\" not started\n", std::strerror(rc), t->name.c_str());
    delete t;
    return nullptr;
  }
  return t;
}

void ResumeThread(Thread* thread) {
  if (thread == nullptr) return;
  std::lock_guard<std::mutex> lock(thread->mutex);
  thread->resumed = true;
  thread->gate.notify_all();
}

uint32_t JoinThread(Thread* thread) {
  if (thread == nullptr) return 0;
  {
    std::lock_guard<std::mutex> lock(thread->mutex);
    if (thread->joined) return thread->exitCode;
    if (!thread->resumed) thread->cancelled = true;
    thread->gate.notify_all();
  }
  pthread_join(thread->handle, nullptr);
  std::lock_guard<std::mutex> lock(thread->mutex);
  thread->joined = true;
  return thread->exitCode;
}

void DestroyThread(Thread* thread) {
  if (thread == nullptr) return;
  JoinThread(thread);
  delete thread;
}

const char* ThreadName(const Thread* thread) { return thread ? thread->name.c_str() : ""; }

bool SystemThreadName(const Thread* thread, char* out, size_t size) {
  if (thread == nullptr || out == nullptr || size == 0) return false;
  char buffer[64] = {};
  {
    std::lock_guard<std::mutex> lock(const_cast<Thread*>(thread)->mutex);
    if (thread->joined) return false;
  }
  if (pthread_getname_np(thread->handle, buffer, sizeof(buffer)) != 0) return false;
  std::strncpy(out, buffer, size - 1);
  out[size - 1] = '\0';
  return true;
}

int ThreadNiceness(const Thread* thread) { return thread ? thread->appliedNiceness.load() : 0; }

// Asked once per thread: the id is read on every recursive-lock entry, and
// the kernel call behind it cost more than the locked work in busy loops.
// Thread ids stay unique among living threads; a fork's child has one thread,
// so a value it inherits is still unique there.
uint64_t CurrentThreadId() {
  thread_local const uint64_t id = static_cast<uint64_t>(CurrentTid());
  return id;
}

int ProcessorCount() {
  const unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 1 : static_cast<int>(n);
}

// ---------------------------------------------------------------------------
// Events

struct Event::Impl {
  std::mutex mutex;
  std::condition_variable cv;
  bool signalled = false;
  bool manual = false;
};

Event::Event(bool manualReset, bool initiallySignalled) : impl_(new Impl) {
  impl_->manual = manualReset;
  impl_->signalled = initiallySignalled;
}

Event::~Event() { delete impl_; }

void Event::Set() {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->signalled = true;
  if (impl_->manual) {
    impl_->cv.notify_all();
  } else {
    impl_->cv.notify_one();
  }
}

void Event::Reset() {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->signalled = false;
}

void Event::Wait() {
  std::unique_lock<std::mutex> lock(impl_->mutex);
  impl_->cv.wait(lock, [this] { return impl_->signalled; });
  if (!impl_->manual) impl_->signalled = false;
}

bool Event::WaitFor(uint32_t milliseconds) {
  std::unique_lock<std::mutex> lock(impl_->mutex);
  if (!impl_->cv.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return impl_->signalled; })) {
    return false;
  }
  if (!impl_->manual) impl_->signalled = false;
  return true;
}

// ---------------------------------------------------------------------------
// Recursive lock

struct CriticalSection::Impl {
  std::recursive_mutex mutex;
};

CriticalSection::CriticalSection() : impl_(new Impl) {}
CriticalSection::~CriticalSection() { delete impl_; }
void CriticalSection::Lock() { impl_->mutex.lock(); }
bool CriticalSection::TryLock() { return impl_->mutex.try_lock(); }
void CriticalSection::Unlock() { impl_->mutex.unlock(); }

// ---------------------------------------------------------------------------
// Time

namespace {
std::atomic<const ClockHooks*> g_clockHooks{nullptr};

// The calls in flight through the hooks, counted by the parity of the
// generation they entered in: a change of hooks moves the generation on
// and waits until the calls of the one before have returned, so that the
// hooks it replaced (a fake clock on its owner's stack) may end as soon as
// it returns, whatever thread was reading the time meanwhile.
std::atomic<uint64_t> g_clockGeneration{0};
std::atomic<uint32_t> g_clockCallers[2];
std::mutex g_clockChange;

class ClockCall {
 public:
  ClockCall() {
    for (;;) {
      generation_ = g_clockGeneration.load();
      g_clockCallers[generation_ & 1].fetch_add(1);
      if (g_clockGeneration.load() == generation_) break;
      g_clockCallers[generation_ & 1].fetch_sub(1);
    }
    hooks_ = g_clockHooks.load();
  }
  ~ClockCall() { g_clockCallers[generation_ & 1].fetch_sub(1); }
  ClockCall(const ClockCall&) = delete;
  ClockCall& operator=(const ClockCall&) = delete;
  const ClockHooks* hooks() const { return hooks_; }

 private:
  uint64_t generation_ = 0;
  const ClockHooks* hooks_ = nullptr;
};

uint64_t MonotonicMicroseconds() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000000u + static_cast<uint64_t>(ts.tv_nsec) / 1000u;
}
}  // namespace

void SetClockHooks(const ClockHooks* hooks) {
  std::lock_guard<std::mutex> change(g_clockChange);
  g_clockHooks.store(hooks);
  const uint64_t before = g_clockGeneration.fetch_add(1);
  while (g_clockCallers[before & 1].load() != 0) std::this_thread::yield();
}

uint64_t NowMicroseconds() {
  const ClockCall call;
  const ClockHooks* hooks = call.hooks();
  if (hooks && hooks->nowMicroseconds) return hooks->nowMicroseconds(hooks->context);
  return MonotonicMicroseconds();
}

uint64_t NowMilliseconds() { return NowMicroseconds() / 1000u; }

uint64_t ThreadCpuMicroseconds() {
  timespec ts;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000000u + static_cast<uint64_t>(ts.tv_nsec) / 1000u;
}

uint64_t ProcessCpuMicroseconds() {
  timespec ts;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000000u + static_cast<uint64_t>(ts.tv_nsec) / 1000u;
}

void Sleep(uint32_t milliseconds) {
  {
    const ClockCall call;
    const ClockHooks* hooks = call.hooks();
    if (hooks && hooks->sleepMilliseconds) {
      hooks->sleepMilliseconds(hooks->context, milliseconds);
      return;
    }
  }
  timespec ts;
  ts.tv_sec = milliseconds / 1000u;
  ts.tv_nsec = static_cast<long>(milliseconds % 1000u) * 1000000L;
  while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

FakeClock::FakeClock(uint64_t startMicroseconds) : now_(startMicroseconds) {
  hooks_.nowMicroseconds = &FakeClock::Now;
  hooks_.sleepMilliseconds = &FakeClock::DoSleep;
  hooks_.context = this;
  SetClockHooks(&hooks_);
}

FakeClock::~FakeClock() {
  if (g_clockHooks.load() == &hooks_) SetClockHooks(nullptr);
}

void FakeClock::AdvanceMicroseconds(uint64_t microseconds) { now_.fetch_add(microseconds); }
void FakeClock::AdvanceMilliseconds(uint64_t milliseconds) { now_.fetch_add(milliseconds * 1000u); }
uint64_t FakeClock::Microseconds() const { return now_.load(); }
uint64_t FakeClock::SleepCalls() const { return sleepCalls_.load(); }
uint64_t FakeClock::SleptMilliseconds() const { return sleptMilliseconds_.load(); }

void FakeClock::SetSleepObserver(SleepObserver observer, void* context) {
  observerContext_.store(context);
  observer_.store(observer);
}

uint64_t FakeClock::Now(void* self) { return static_cast<FakeClock*>(self)->now_.load(); }

void FakeClock::DoSleep(void* self, uint32_t milliseconds) {
  FakeClock* clock = static_cast<FakeClock*>(self);
  clock->now_.fetch_add(uint64_t{milliseconds} * 1000u);
  clock->sleepCalls_.fetch_add(1);
  clock->sleptMilliseconds_.fetch_add(milliseconds);
  if (SleepObserver observer = clock->observer_.load()) {
    observer(clock->observerContext_.load(), milliseconds);
  }
  // Polling loops call Sleep; yielding keeps them from starving other threads.
  std::this_thread::yield();
}

// ---------------------------------------------------------------------------
// Page reservation

namespace {
std::mutex g_reserveMutex;
int g_reserveSuccessesLeft = 0;
int g_reserveFailuresLeft = 0;
std::atomic<size_t> g_reservedBytes{0};

size_t RoundToPages(size_t size) {
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  if (size > SIZE_MAX - page) return 0;
  return (size + page - 1) / page * page;
}

bool InjectedFailure() {
  std::lock_guard<std::mutex> lock(g_reserveMutex);
  if (g_reserveFailuresLeft == 0) return false;
  if (g_reserveSuccessesLeft > 0) {
    --g_reserveSuccessesLeft;
    return false;
  }
  --g_reserveFailuresLeft;
  return true;
}
}  // namespace

void* ReservePages(size_t size) {
  if (size == 0) return nullptr;
  const size_t rounded = RoundToPages(size);
  if (rounded == 0 || InjectedFailure()) return nullptr;
  void* base = mmap(nullptr, rounded, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (base == MAP_FAILED) return nullptr;
  g_reservedBytes.fetch_add(rounded);
  return base;
}

void ReleasePages(void* base, size_t size) {
  if (base == nullptr || size == 0) return;
  const size_t rounded = RoundToPages(size);
  if (munmap(base, rounded) == 0) g_reservedBytes.fetch_sub(rounded);
}

size_t ReservedPageBytes() { return g_reservedBytes.load(); }

void InjectReserveFailures(int successes, int failures) {
  std::lock_guard<std::mutex> lock(g_reserveMutex);
  g_reserveSuccessesLeft = successes > 0 ? successes : 0;
  g_reserveFailuresLeft = failures > 0 ? failures : 0;
}

}  // namespace os
