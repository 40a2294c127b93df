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
// nobody else uses it. Beside the link it keeps its size and its slot in
// its part's address map, so that handing it out again needs no lookup.
struct FreeBlock {
  FreeBlock* next;
  std::size_t size;
  std::size_t slot;
};

// Address map of a part's blocks, handed out and cached: open addressing
// with linear probing, address and size side by side in the slot, so that a
// lookup reads one run of slots and nothing else. At most half full. The top
// bit of the size marks a cached block; whenever a cached block's slot moves
// (a removal shifts its run, the map grows), the block is told.
class AddressMap {
 public:
  static constexpr std::size_t kNone = ~std::size_t{0};

  ~AddressMap() { std::free(m_slots); }

  // The slot of `address`, or kNone.
  std::size_t Find(const void* address) const {
    if (m_count == 0) return kNone;
    const std::size_t mask = m_capacity - 1;
    for (std::size_t i = Home(address);; i = (i + 1) & mask) {
      if (m_slots[i].address == address) return i;
      if (!m_slots[i].address) return kNone;
    }
  }

  // The slot the block now has, or kNone when the map has no memory.
  std::size_t Insert(const void* address, std::size_t size, bool cached) {
    if ((m_count + 1) * 2 > m_capacity && !Grow()) return kNone;
    ++m_count;
    return Place(address, cached ? size | kCachedBit : size);
  }

  std::size_t Size(std::size_t slot) const { return m_slots[slot].size & ~kCachedBit; }
  bool IsCached(std::size_t slot) const { return (m_slots[slot].size & kCachedBit) != 0; }

  // Marks a handed-out block cached (its FreeBlock is written by the
  // caller) or a cached block handed out.
  void SetCached(std::size_t slot, bool cached) {
    if (cached) {
      m_slots[slot].size |= kCachedBit;
    } else {
      m_slots[slot].size &= ~kCachedBit;
    }
  }

  // Backward-shift deletion: every later slot of the run that may sit at
  // the hole moves up, so that no lookup meets a hole before its entry.
  void RemoveAt(std::size_t slot) {
    const std::size_t mask = m_capacity - 1;
    std::size_t hole = slot;
    for (std::size_t j = (slot + 1) & mask; m_slots[j].address; j = (j + 1) & mask) {
      const std::size_t home = Home(m_slots[j].address);
      if (((j - home) & mask) >= ((j - hole) & mask)) {
        m_slots[hole] = m_slots[j];
        Moved(hole);
        hole = j;
      }
    }
    m_slots[hole] = Slot{};
    --m_count;
  }

  template <class F>
  void ForEach(F&& f) const {
    for (std::size_t i = 0; i < m_capacity; ++i) {
      if (m_slots[i].address) f(m_slots[i].address, m_slots[i].size & ~kCachedBit, (m_slots[i].size & kCachedBit) != 0);
    }
  }

  void Clear() {
    for (std::size_t i = 0; i < m_capacity; ++i) m_slots[i] = Slot{};
    m_count = 0;
  }

 private:
  static constexpr std::size_t kCachedBit = std::size_t{1} << 63;

  struct Slot {
    const void* address = nullptr;
    std::size_t size = 0;
  };

  std::size_t Home(const void* address) const {
    const std::uint64_t key = reinterpret_cast<std::uintptr_t>(address) >> 4;
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - m_bits));
  }

  // A cached block follows its entry to slot i.
  void Moved(std::size_t i) {
    if (m_slots[i].size & kCachedBit) static_cast<FreeBlock*>(const_cast<void*>(m_slots[i].address))->slot = i;
  }

  std::size_t Place(const void* address, std::size_t taggedSize) {
    const std::size_t mask = m_capacity - 1;
    std::size_t i = Home(address);
    while (m_slots[i].address) i = (i + 1) & mask;
    m_slots[i] = Slot{address, taggedSize};
    return i;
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
      if (old[i].address) Moved(Place(old[i].address, old[i].size));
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
  AddressMap blocks;
  FreeBlock* lists[rxMemoryPool::kListCount] = {};
  // Shares of the counters; a block handed out here and freed elsewhere
  // leaves this part negative, the sums stay exact.
  std::int64_t used = 0;
  std::int64_t cached = 0;
  std::int64_t current = 0;
  std::int64_t currentWithBookkeeping = 0;

  void CountHandedOut(std::size_t size, int sign) {
    const auto bytes = static_cast<std::int64_t>(size) * sign;
    used += bytes;
    current += bytes;
    currentWithBookkeeping += bytes + static_cast<std::int64_t>(rxMemoryPool::kBookkeepingBytes) * sign;
  }

  // Links a block whose map entry sits at `slot` into its free list.
  void Link(void* address, std::size_t size, std::size_t slot) {
    auto* b = static_cast<FreeBlock*>(address);
    const int list = SizeClassOf(size).Index();
    b->next = lists[list];
    b->size = size;
    b->slot = slot;
    lists[list] = b;
    blocks.SetCached(slot, true);
    cached += static_cast<std::int64_t>(size);
  }

  // Caches a block that has no entry here yet; false when the map has no
  // memory for it.
  bool Adopt(void* address, std::size_t size) {
    const std::size_t slot = blocks.Insert(address, size, true);
    if (slot == AddressMap::kNone) return false;
    Link(address, size, slot);
    return true;
  }

  // Records a block new to this part as handed out; false when the map has
  // no memory for it.
  bool HandOutNew(void* address, std::size_t size) {
    if (blocks.Insert(address, size, false) == AddressMap::kNone) return false;
    CountHandedOut(size, 1);
    return true;
  }

  // The first cached block of the lists from `first` up to the last
  // searched list that is at least n bytes and aligned as asked (a power
  // of two, so a mask tests it without a division), unlinked; its entry
  // stays. Below the last list every block has its class's top size, so
  // only the last list's sizes are read.
  FreeBlock* Unlink(int first, std::size_t n, std::size_t alignment) {
    for (int list = first; list <= rxMemoryPool::kLastSearchedList; ++list) {
      for (FreeBlock** link = &lists[list]; *link; link = &(*link)->next) {
        FreeBlock* b = *link;
        if ((reinterpret_cast<std::uintptr_t>(b) & (alignment - 1)) != 0) continue;
        if (list == rxMemoryPool::kLastSearchedList && b->size < n) continue;
        *link = b->next;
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
        blocks.RemoveAt(b->slot);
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
      // Handed-out blocks keep their shares; cached ones are linked into
      // the shared lists. A block the shared map has no room for is lost to
      // the pool (a cached one goes back to the C runtime).
      part->blocks.ForEach([this](const void* address, std::size_t size, bool cached) {
        void* block = const_cast<void*>(address);
        if (!cached) {
          shared->blocks.Insert(address, size, false);
        } else if (!shared->Adopt(block, size)) {
          reserved.fetch_sub(size);
          rxSystemFree(block);
        }
      });
      part->blocks.Clear();
      for (FreeBlock*& head : part->lists) head = nullptr;
      part->cached = 0;
      shared->used += part->used;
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
  // part's shares give the block up. False when no part handed it out
  // (a block cached somewhere is not handed out). Registry lock taken here:
  // the caller holds no part lock.
  bool TakeFromOtherParts(ThreadPart* own, void* block, std::size_t* size) {
    std::lock_guard<std::mutex> guard(registryLock);
    for (ThreadPart* part : parts) {
      if (part == own) continue;
      std::lock_guard<PartLock> hold(part->lock);
      const std::size_t slot = part->blocks.Find(block);
      if (slot == AddressMap::kNone) continue;
      if (part->blocks.IsCached(slot)) return false;
      *size = part->blocks.Size(slot);
      part->blocks.RemoveAt(slot);
      part->CountHandedOut(*size, -1);
      return true;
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
    part->blocks.Clear();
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
    // one hold of its own lock; its map entry only changes its mark.
    std::lock_guard<PartLock> guard(part->lock);
    if (FreeBlock* b = part->Unlink(cls.Index(), n, alignment)) {
      size = b->size;
      part->blocks.SetCached(b->slot, false);
      part->CountHandedOut(size, 1);
      if (info) *info = {size + kBookkeepingBytes, size};
      return b;
    }
  }
  if (searchable) {
    // Blocks cached by threads that ended, or given up by others.
    std::lock_guard<PartLock> guard(p.shared->lock);
    if (FreeBlock* b = p.shared->Unlink(cls.Index(), n, alignment)) {
      found = b;
      size = b->size;
      p.shared->blocks.RemoveAt(b->slot);
    }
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

  bool recorded = false;
  {
    std::lock_guard<PartLock> guard(part->lock);
    recorded = part->HandOutNew(found, size);
  }
  if (!recorded) {
    // No memory for the bookkeeping: the block leaves the pool.
    p.reserved.fetch_sub(size);
    rxSystemFree(found);
    return nullptr;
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
  bool handedOutHere = false;
  bool giveUp = false;  // this thread keeps enough: the block goes to the shared part
  {
    std::lock_guard<PartLock> guard(part->lock);
    const std::size_t slot = part->blocks.Find(block);
    if (slot != AddressMap::kNone) {
      if (part->blocks.IsCached(slot)) return false;  // released already
      handedOutHere = true;
      size = part->blocks.Size(slot);
      part->CountHandedOut(size, -1);
      if (part->cached + static_cast<std::int64_t>(size) <= kThreadCacheBytes) {
        part->Link(block, size, slot);
      } else {
        part->blocks.RemoveAt(slot);
        giveUp = true;
      }
    }
  }
  if (!handedOutHere) {
    // Handed out by another thread (or never by this pool).
    if (!p.TakeFromOtherParts(part, block, &size)) return false;
    std::lock_guard<PartLock> guard(part->lock);
    giveUp = part->cached + static_cast<std::int64_t>(size) > kThreadCacheBytes || !part->Adopt(block, size);
  }
  if (giveUp) {
    std::lock_guard<PartLock> guard(p.shared->lock);
    if (!p.shared->Adopt(block, size)) {
      // No memory for the bookkeeping: the block goes back to the C runtime.
      p.reserved.fetch_sub(size);
      rxSystemFree(block);
    }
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
