#include "base/rxmemorypool.h"

#include "base/rxmemory.h"

#include <pthread.h>

#include <atomic>
#include <bit>
#include <cstdlib>
#include <map>
#include <mutex>
#include <new>
#include <thread>
#include <utility>
#include <vector>

namespace {
// A cached block links its free list through its own first bytes: every
// block is at least 39 bytes and 16-byte aligned, and while it is cached
// nobody else uses it. The size rides along for the list of large blocks,
// whose sizes differ; every other list holds blocks of its class's top size.
struct FreeBlock {
  FreeBlock* next;
  std::size_t size;
};

// Address map of the blocks handed out: open addressing with linear probing,
// address and size side by side in the slot, so that a lookup reads one run
// of slots and nothing else. At most half full.
class AddressMap {
 public:
  ~AddressMap() { std::free(m_slots); }

  bool Insert(const void* address, std::size_t size) {
    if ((m_count + 1) * 2 > m_capacity && !Grow()) return false;
    Place(address, size);
    ++m_count;
    return true;
  }

  // Takes `address` out of the map; false when it is not there. Its block's
  // size goes to *size.
  bool Remove(const void* address, std::size_t* size) {
    if (m_count == 0) return false;
    const std::size_t mask = m_capacity - 1;
    std::size_t i = Home(address);
    while (m_slots[i].address != address) {
      if (!m_slots[i].address) return false;
      i = (i + 1) & mask;
    }
    *size = m_slots[i].size;
    // Backward-shift deletion: move up every later slot of the run that
    // may sit at i, so that no lookup meets a hole before its entry.
    std::size_t hole = i;
    for (std::size_t j = (i + 1) & mask; m_slots[j].address; j = (j + 1) & mask) {
      const std::size_t home = Home(m_slots[j].address);
      if (((j - home) & mask) >= ((j - hole) & mask)) {
        m_slots[hole] = m_slots[j];
        hole = j;
      }
    }
    m_slots[hole] = Slot{};
    --m_count;
    return true;
  }

  template <class F>
  void ForEach(F&& f) {
    for (std::size_t i = 0; i < m_capacity; ++i) {
      if (m_slots[i].address) f(m_slots[i].address, m_slots[i].size);
    }
  }

  void Clear() {
    for (std::size_t i = 0; i < m_capacity; ++i) m_slots[i] = Slot{};
    m_count = 0;
  }

 private:
  struct Slot {
    const void* address = nullptr;
    std::size_t size = 0;
  };

  std::size_t Home(const void* address) const {
    const std::uint64_t key = reinterpret_cast<std::uintptr_t>(address) >> 4;
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - m_bits));
  }

  void Place(const void* address, std::size_t size) {
    const std::size_t mask = m_capacity - 1;
    std::size_t i = Home(address);
    while (m_slots[i].address) i = (i + 1) & mask;
    m_slots[i] = Slot{address, size};
  }

  bool Grow() {
    const int bits = m_bits == 0 ? 9 : m_bits + 1;
    const std::size_t capacity = std::size_t{1} << bits;
    auto* slots = static_cast<Slot*>(std::calloc(capacity, sizeof(Slot)));
    if (!slots) return false;
    Slot* old = m_slots;
    const std::size_t oldCapacity = m_capacity;
    m_slots = slots;
    m_capacity = capacity;
    m_bits = bits;
    for (std::size_t i = 0; i < oldCapacity; ++i) {
      if (old[i].address) Place(old[i].address, old[i].size);
    }
    std::free(old);
    return true;
  }

  Slot* m_slots = nullptr;
  std::size_t m_capacity = 0;
  std::size_t m_count = 0;
  int m_bits = 0;
};

// The size class of n (see rxMemoryPool::ClassOf), kept here so the hot
// paths inline it.
inline rxMemoryPool::SizeClass SizeClassOf(std::size_t n) {
  if (n < 32) return {0, 0};
  const int L = std::bit_width(n) - 1;
  if (L >= 13) return {8, 0};
  return {L - 5, static_cast<int>((n >> (L - 2)) & 3)};
}

// A power of two tested with a mask: std::has_single_bit becomes a call to
// a library population count where the target has no such instruction.
bool IsUsableAlignment(std::size_t alignment) {
  return alignment >= 16 && alignment <= 8192 && (alignment & (alignment - 1)) == 0;
}

// The bytes of freed blocks one thread keeps for itself; beyond them freed
// blocks go to the pool's shared lists, so that a thread that frees what
// another allocates does not hoard them.
constexpr std::int64_t kThreadCacheBytes = 1 << 20;

// A lock held for a few instructions and almost always by its own thread:
// one atomic exchange to take it, a store to release it.
class PartLock {
 public:
  void lock() {
    while (m_held.exchange(true, std::memory_order_acquire)) {
      while (m_held.load(std::memory_order_relaxed)) std::this_thread::yield();
    }
  }
  void unlock() { m_held.store(false, std::memory_order_release); }

 private:
  std::atomic<bool> m_held{false};
};

// One thread's part of a pool: the blocks it handed out (by address), the
// blocks it freed and keeps for its next allocations, and its share of the
// counters. Only its own thread takes the lock on the fast paths, so the
// lock is uncontended there; other threads take it to free a block handed
// out here, to read the counters, to purge and to deactivate.
struct alignas(64) ThreadPart {
  PartLock lock;
  AddressMap handedOut;
  FreeBlock* lists[rxMemoryPool::kListCount] = {};
  // Shares of the counters; a block handed out here and freed elsewhere
  // leaves this part negative, the sums stay exact.
  std::int64_t used = 0;
  std::int64_t cached = 0;
  std::int64_t current = 0;
  std::int64_t currentWithBookkeeping = 0;

  void PushFront(int list, void* address, std::size_t size) {
    auto* b = static_cast<FreeBlock*>(address);
    b->next = lists[list];
    b->size = size;
    lists[list] = b;
  }

  // Caches a block here, whatever this part holds already.
  void Cache(void* address, std::size_t size) {
    PushFront(SizeClassOf(size).Index(), address, size);
    cached += static_cast<std::int64_t>(size);
  }

  // Records a block as handed out by this part. When the map has no memory
  // the block stays cached here and the allocation fails.
  bool HandOut(void* address, std::size_t size) {
    if (!handedOut.Insert(address, size)) {
      Cache(address, size);
      return false;
    }
    used += static_cast<std::int64_t>(size);
    current += static_cast<std::int64_t>(size);
    currentWithBookkeeping += static_cast<std::int64_t>(size + rxMemoryPool::kBookkeepingBytes);
    return true;
  }

  // Caches a freed block of `size` bytes here unless the thread keeps its
  // limit already.
  bool Keep(void* address, std::size_t size) {
    if (cached + static_cast<std::int64_t>(size) > kThreadCacheBytes) return false;
    Cache(address, size);
    return true;
  }

  // The first cached block of the lists from `first` up to the last
  // searched list that is at least n bytes and aligned as asked (a power
  // of two, so a mask tests it without a division). Below the last list
  // every block has its class's top size, so only the last list's sizes
  // are read. The block's size goes to *size.
  void* TakeCached(int first, std::size_t n, std::size_t alignment, std::size_t* size) {
    for (int list = first; list <= rxMemoryPool::kLastSearchedList; ++list) {
      for (FreeBlock** link = &lists[list]; *link; link = &(*link)->next) {
        FreeBlock* b = *link;
        if ((reinterpret_cast<std::uintptr_t>(b) & (alignment - 1)) != 0) continue;
        if (list == rxMemoryPool::kLastSearchedList && b->size < n) continue;
        *link = b->next;
        *size = b->size;
        cached -= static_cast<std::int64_t>(b->size);
        return b;
      }
    }
    return nullptr;
  }

  // Gives every cached block back to the C runtime; the bytes released.
  std::uint64_t FreeCached() {
    std::uint64_t bytes = 0;
    for (FreeBlock*& head : lists) {
      while (head) {
        FreeBlock* b = head;
        head = b->next;
        bytes += b->size;
        rxSystemFree(b);
      }
    }
    cached = 0;
    return bytes;
  }
};

// Every live pool by id: a thread that ends hands its parts to the pools
// that still exist. Ids are never reused, so a part of a destroyed pool is
// never looked up again.
std::mutex& LivePoolsLock() {
  static std::mutex* lock = new std::mutex();
  return *lock;
}
std::map<std::uint64_t, rxMemoryPool*>& LivePools() {
  static auto* pools = new std::map<std::uint64_t, rxMemoryPool*>();
  return *pools;
}
std::atomic<std::uint64_t> g_nextPoolId{1};

// The calling thread's parts, by pool id. A plain pointer (no destructor):
// the pool is used while threads end and during static destruction; the
// thread-exit key below retires the parts of threads other than the main one.
struct ThreadParts {
  std::vector<std::pair<std::uint64_t, ThreadPart*>> parts;
};
thread_local ThreadParts* t_parts = nullptr;
thread_local std::uint64_t t_lastPool = 0;
thread_local ThreadPart* t_lastPart = nullptr;

void RetireThreadParts(void* value);
pthread_key_t ThreadExitKey() {
  static const pthread_key_t key = [] {
    pthread_key_t k;
    pthread_key_create(&k, &RetireThreadParts);
    return k;
  }();
  return key;
}
}  // namespace

struct rxMemoryPool::Impl {
  explicit Impl(std::uint64_t limit) : purgeLimit(limit) {}

  std::uint64_t id = 0;
  std::atomic<bool> active{false};
  std::uint64_t purgeLimit;
  // used + cached: changes only when a block comes from or goes back to
  // the C runtime, so the purge check of a release reads it without a lock.
  std::atomic<std::uint64_t> reserved{0};

  // Guards the list of parts and the peak; taken before any part's lock.
  std::mutex registryLock;
  std::vector<ThreadPart*> parts;
  // The shared part: blocks and shares of threads that ended, and cached
  // blocks a thread gave up. Never the part of a running thread.
  ThreadPart* shared = nullptr;
  std::uint64_t peak = 0;

  // Sum of the parts' current bytes with bookkeeping; registry lock held.
  std::uint64_t SumCurrentLocked() {
    std::int64_t sum = 0;
    for (ThreadPart* part : parts) {
      std::lock_guard<PartLock> guard(part->lock);
      sum += part->currentWithBookkeeping;
    }
    return static_cast<std::uint64_t>(sum);
  }

  // The peak is taken whenever the pool grows (a block comes from the C
  // runtime) and whenever the counters are read.
  void UpdatePeak() {
    std::lock_guard<std::mutex> guard(registryLock);
    const std::uint64_t now = SumCurrentLocked();
    if (now > peak) peak = now;
  }

  // The calling thread's part; the last one it used is remembered, so the
  // common case is two thread-local reads and stays inline.
  ThreadPart* Part() {
    if (t_lastPool == id && t_lastPart) [[likely]]
      return t_lastPart;
    return FindOrAddPart();
  }

  ThreadPart* FindOrAddPart() {
    if (t_parts) {
      for (auto& entry : t_parts->parts) {
        if (entry.first == id) {
          t_lastPool = id;
          t_lastPart = entry.second;
          return entry.second;
        }
      }
    }
    auto* part = new (std::nothrow) ThreadPart();
    if (!part) return nullptr;
    {
      std::lock_guard<std::mutex> guard(registryLock);
      parts.push_back(part);
    }
    if (!t_parts) {
      t_parts = new (std::nothrow) ThreadParts();
      if (!t_parts) return part;  // used for this call only; stays in the registry
      pthread_setspecific(ThreadExitKey(), t_parts);
    }
    t_parts->parts.emplace_back(id, part);
    t_lastPool = id;
    t_lastPart = part;
    return part;
  }

  // A thread ended: its handed-out blocks, cached blocks and shares move
  // to the shared part.
  void Retire(ThreadPart* part) {
    std::lock_guard<std::mutex> guard(registryLock);
    {
      std::lock_guard<PartLock> a(shared->lock);
      std::lock_guard<PartLock> b(part->lock);
      // A block the shared map has no room for stays out of every map:
      // its release later goes to the C runtime through the caller.
      part->handedOut.ForEach([this](const void* address, std::size_t size) {
        shared->handedOut.Insert(address, size);
      });
      part->handedOut.Clear();
      for (int list = 0; list < kListCount; ++list) {
        while (FreeBlock* b = part->lists[list]) {
          part->lists[list] = b->next;
          shared->PushFront(list, b, b->size);
        }
      }
      shared->used += part->used;
      shared->cached += part->cached;
      shared->current += part->current;
      shared->currentWithBookkeeping += part->currentWithBookkeeping;
    }
    for (auto it = parts.begin(); it != parts.end(); ++it) {
      if (*it == part) {
        parts.erase(it);
        break;
      }
    }
    delete part;
  }

  // Finds and removes a block handed out by another part than `own`; that
  // part's shares give the block up. False when no part handed it out.
  // Registry lock taken here: the caller holds no part lock.
  bool TakeFromOtherParts(ThreadPart* own, void* block, std::size_t* size) {
    std::lock_guard<std::mutex> guard(registryLock);
    for (ThreadPart* part : parts) {
      if (part == own) continue;
      std::lock_guard<PartLock> hold(part->lock);
      if (part->handedOut.Remove(block, size)) {
        part->used -= static_cast<std::int64_t>(*size);
        part->current -= static_cast<std::int64_t>(*size);
        part->currentWithBookkeeping -= static_cast<std::int64_t>(*size + kBookkeepingBytes);
        return true;
      }
    }
    return false;
  }

  void PurgeAll() {
    std::lock_guard<std::mutex> guard(registryLock);
    for (ThreadPart* part : parts) {
      std::lock_guard<PartLock> hold(part->lock);
      reserved.fetch_sub(part->FreeCached());
    }
  }

  template <class F>
  std::int64_t Sum(F field) {
    std::lock_guard<std::mutex> guard(registryLock);
    std::int64_t sum = 0;
    for (ThreadPart* part : parts) {
      std::lock_guard<PartLock> hold(part->lock);
      sum += field(*part);
    }
    return sum;
  }
};

namespace {
void RetireThreadParts(void* value) {
  auto* own = static_cast<ThreadParts*>(value);
  if (own == t_parts) {
    t_parts = nullptr;
    t_lastPool = 0;
    t_lastPart = nullptr;
  }
  std::lock_guard<std::mutex> guard(LivePoolsLock());
  for (auto& entry : own->parts) {
    auto it = LivePools().find(entry.first);
    if (it != LivePools().end()) it->second->RetireThreadPart(entry.second);
  }
  delete own;
}
}  // namespace

rxMemoryPool::rxMemoryPool(std::uint64_t purgeLimit) : m_impl(std::make_unique<Impl>(purgeLimit)) {
  m_impl->id = g_nextPoolId.fetch_add(1);
  m_impl->shared = new ThreadPart();
  m_impl->parts.push_back(m_impl->shared);
  ThreadExitKey();
  std::lock_guard<std::mutex> guard(LivePoolsLock());
  LivePools()[m_impl->id] = this;
}

rxMemoryPool::~rxMemoryPool() {
  {
    std::lock_guard<std::mutex> guard(LivePoolsLock());
    LivePools().erase(m_impl->id);
  }
  Deactivate();
  for (ThreadPart* part : m_impl->parts) delete part;
  if (t_lastPool == m_impl->id) {
    t_lastPool = 0;
    t_lastPart = nullptr;
  }
}

void rxMemoryPool::RetireThreadPart(void* part) { m_impl->Retire(static_cast<ThreadPart*>(part)); }

rxMemoryPool& rxMemoryPool::GetInstance() {
  // Never destroyed: blocks may be freed during static destruction.
  static rxMemoryPool* pool = new rxMemoryPool();
  return *pool;
}

rxMemoryPool::SizeClass rxMemoryPool::ClassOf(std::size_t n) { return SizeClassOf(n); }

std::size_t rxMemoryPool::ClassTop(SizeClass c) {
  return (std::size_t{1} << (c.major + 5)) + static_cast<std::size_t>(c.minor + 1) * (std::size_t{1} << (c.major + 3)) -
         1;
}

void rxMemoryPool::Activate() {
  std::lock_guard<std::mutex> guard(m_impl->registryLock);
  m_impl->active.store(true);
}

void rxMemoryPool::Deactivate() {
  Impl& p = *m_impl;
  std::lock_guard<std::mutex> guard(p.registryLock);
  if (!p.active.load()) return;
  p.active.store(false);
  for (ThreadPart* part : p.parts) {
    std::lock_guard<PartLock> hold(part->lock);
    part->FreeCached();
    part->handedOut.Clear();
    part->used = part->current = part->currentWithBookkeeping = 0;
  }
  p.reserved.store(0);
}

bool rxMemoryPool::IsActive() const { return m_impl->active.load(); }

void* rxMemoryPool::Allocate(std::size_t n, std::size_t alignment, AllocationInfo* info) {
  Impl& p = *m_impl;
  if (!p.active.load(std::memory_order_relaxed)) return rxSystemAlloc(n, alignment);
  ThreadPart* part = p.Part();
  if (!part) return nullptr;
  const SizeClass cls = SizeClassOf(n);
  const bool searchable = IsUsableAlignment(alignment);

  void* found = nullptr;
  std::size_t size = 0;
  if (searchable) {
    // The common case: a block this thread freed, handed out again under
    // one hold of its own lock.
    std::lock_guard<PartLock> guard(part->lock);
    found = part->TakeCached(cls.Index(), n, alignment, &size);
    if (found && part->HandOut(found, size)) {
      if (info) *info = {size + kBookkeepingBytes, size};
      return found;
    }
    if (found) return nullptr;  // no memory for the map; the block stays cached
  }
  if (searchable) {
    // Blocks cached by threads that ended, or given up by others.
    std::lock_guard<PartLock> guard(p.shared->lock);
    found = p.shared->TakeCached(cls.Index(), n, alignment, &size);
  }
  bool grew = false;
  if (!found) {
    size = ClassTop(cls);
    if (size < n) size = n;
    found = rxSystemAlloc(size, alignment);
    if (!found) return nullptr;
    p.reserved.fetch_add(size);
    grew = true;
  }

  {
    std::lock_guard<PartLock> guard(part->lock);
    if (!part->HandOut(found, size)) return nullptr;
  }
  if (grew) p.UpdatePeak();
  if (info) *info = {size + kBookkeepingBytes, size};
  return found;
}

bool rxMemoryPool::Release(void* block) {
  Impl& p = *m_impl;
  if (!p.active.load(std::memory_order_relaxed)) return false;
  ThreadPart* part = p.Part();
  if (!part) return false;
  std::size_t size = 0;
  bool keptHere = false;
  bool handedOutHere = false;
  {
    std::lock_guard<PartLock> guard(part->lock);
    handedOutHere = part->handedOut.Remove(block, &size);
    if (handedOutHere) {
      part->used -= static_cast<std::int64_t>(size);
      part->current -= static_cast<std::int64_t>(size);
      part->currentWithBookkeeping -= static_cast<std::int64_t>(size + kBookkeepingBytes);
      keptHere = part->Keep(block, size);
    }
  }
  if (!handedOutHere) {
    // Handed out by another thread (or never by this pool).
    if (!p.TakeFromOtherParts(part, block, &size)) return false;
    std::lock_guard<PartLock> guard(part->lock);
    keptHere = part->Keep(block, size);
  }
  if (!keptHere) {
    // This thread keeps enough: the block goes where every thread finds it.
    std::lock_guard<PartLock> guard(p.shared->lock);
    p.shared->Cache(block, size);
  }
  if (p.reserved.load(std::memory_order_relaxed) >= p.purgeLimit) p.PurgeAll();
  return true;
}

void rxMemoryPool::Purge() { m_impl->PurgeAll(); }

std::uint64_t rxMemoryPool::GetReservedBytes() const {
  return static_cast<std::uint64_t>(m_impl->Sum([](const ThreadPart& t) { return t.used + t.cached; }));
}

std::uint64_t rxMemoryPool::GetUsedBytes() const {
  return static_cast<std::uint64_t>(m_impl->Sum([](const ThreadPart& t) { return t.used; }));
}

std::uint64_t rxMemoryPool::GetCachedBytes() const {
  return static_cast<std::uint64_t>(m_impl->Sum([](const ThreadPart& t) { return t.cached; }));
}

std::uint64_t rxMemoryPool::GetCurrentBytes() const {
  return static_cast<std::uint64_t>(m_impl->Sum([](const ThreadPart& t) { return t.currentWithBookkeeping; }));
}

std::uint64_t rxMemoryPool::GetPeakBytes() const {
  m_impl->UpdatePeak();
  std::lock_guard<std::mutex> guard(m_impl->registryLock);
  return m_impl->peak;
}
