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
struct BlockRecord {
  BlockRecord* next;  // links of its free list
  BlockRecord* prev;
  std::size_t size;
  void* address;
  BlockRecord* hashNext;  // chain in the address map while handed out
};

// Address map of the blocks handed out. The records are the chain nodes, so
// handing out a cached block allocates nothing.
class AddressMap {
 public:
  ~AddressMap() { std::free(m_buckets); }

  bool Insert(BlockRecord* r) {
    if (m_count + 1 > m_bucketCount && !Grow()) return false;
    BlockRecord*& head = m_buckets[Bucket(r->address)];
    r->hashNext = head;
    head = r;
    ++m_count;
    return true;
  }

  BlockRecord* Remove(void* address) {
    if (m_count == 0) return nullptr;
    for (BlockRecord** link = &m_buckets[Bucket(address)]; *link; link = &(*link)->hashNext) {
      if ((*link)->address == address) {
        BlockRecord* r = *link;
        *link = r->hashNext;
        r->hashNext = nullptr;
        --m_count;
        return r;
      }
    }
    return nullptr;
  }

  template <class F>
  void ForEach(F&& f) {
    for (std::size_t i = 0; i < m_bucketCount; ++i) {
      for (BlockRecord* r = m_buckets[i]; r;) {
        BlockRecord* next = r->hashNext;
        f(r);
        r = next;
      }
    }
  }

  void Clear() {
    for (std::size_t i = 0; i < m_bucketCount; ++i) m_buckets[i] = nullptr;
    m_count = 0;
  }

 private:
  std::size_t Bucket(const void* address) const {
    const std::uint64_t key = reinterpret_cast<std::uintptr_t>(address) >> 4;
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - m_bits));
  }

  bool Grow() {
    const int bits = m_bits == 0 ? 8 : m_bits + 1;
    const std::size_t count = std::size_t{1} << bits;
    auto* buckets = static_cast<BlockRecord**>(std::calloc(count, sizeof(BlockRecord*)));
    if (!buckets) return false;
    BlockRecord** old = m_buckets;
    const std::size_t oldCount = m_bucketCount;
    m_buckets = buckets;
    m_bucketCount = count;
    m_bits = bits;
    for (std::size_t i = 0; i < oldCount; ++i) {
      for (BlockRecord* r = old[i]; r;) {
        BlockRecord* next = r->hashNext;
        BlockRecord*& head = m_buckets[Bucket(r->address)];
        r->hashNext = head;
        head = r;
        r = next;
      }
    }
    std::free(old);
    return true;
  }

  BlockRecord** m_buckets = nullptr;
  std::size_t m_bucketCount = 0;
  std::size_t m_count = 0;
  int m_bits = 0;
};

// A power of two tested with a mask: std::has_single_bit becomes a call to
// a library population count where the target has no such instruction.
bool IsUsableAlignment(std::size_t alignment) {
  return alignment >= 16 && alignment <= 8192 && (alignment & (alignment - 1)) == 0;
}

// The bytes of freed blocks one thread keeps for itself; beyond them freed
// blocks go to the pool's shared lists, so that a thread that frees what
// another allocates does not hoard them.
constexpr std::int64_t kThreadCacheBytes = 1 << 20;

// One thread's part of a pool: the blocks it handed out (by address), the
// blocks it freed and keeps for its next allocations, and its share of the
// counters. Only its own thread takes the lock on the fast paths, so the
// lock is uncontended there; other threads take it to free a block handed
// out here, to read the counters, to purge and to deactivate.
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

struct ThreadPart {
  PartLock lock;
  AddressMap handedOut;
  BlockRecord* lists[rxMemoryPool::kListCount] = {};
  // Shares of the counters; a block handed out here and freed elsewhere
  // leaves this part negative, the sums stay exact.
  std::int64_t used = 0;
  std::int64_t cached = 0;
  std::int64_t current = 0;
  std::int64_t currentWithBookkeeping = 0;

  void Unlink(int list, BlockRecord* r) {
    if (r->prev)
      r->prev->next = r->next;
    else
      lists[list] = r->next;
    if (r->next) r->next->prev = r->prev;
    r->next = r->prev = nullptr;
  }

  void PushFront(int list, BlockRecord* r) {
    r->prev = nullptr;
    r->next = lists[list];
    if (r->next) r->next->prev = r;
    lists[list] = r;
  }

  // Records a block as handed out by this part. When the map has no memory
  // the block stays cached here and the allocation fails.
  bool HandOut(BlockRecord* r) {
    if (!handedOut.Insert(r)) {
      PushFront(rxMemoryPool::ClassOf(r->size).Index(), r);
      cached += static_cast<std::int64_t>(r->size);
      return false;
    }
    used += static_cast<std::int64_t>(r->size);
    current += static_cast<std::int64_t>(r->size);
    currentWithBookkeeping += static_cast<std::int64_t>(r->size + rxMemoryPool::kBookkeepingBytes);
    return true;
  }

  // Caches a freed block here unless the thread keeps its limit already.
  bool Keep(BlockRecord* r) {
    if (cached + static_cast<std::int64_t>(r->size) > kThreadCacheBytes) return false;
    PushFront(rxMemoryPool::ClassOf(r->size).Index(), r);
    cached += static_cast<std::int64_t>(r->size);
    return true;
  }

  // The first cached block of the lists from `first` up to the last
  // searched list that is at least n bytes and aligned as asked.
  BlockRecord* TakeCached(int first, std::size_t n, std::size_t alignment) {
    for (int list = first; list <= rxMemoryPool::kLastSearchedList; ++list) {
      for (BlockRecord* r = lists[list]; r; r = r->next) {
        if (r->size >= n && reinterpret_cast<std::uintptr_t>(r->address) % alignment == 0) {
          Unlink(list, r);
          cached -= static_cast<std::int64_t>(r->size);
          return r;
        }
      }
    }
    return nullptr;
  }

  // Gives every cached block back to the C runtime; the bytes released.
  std::uint64_t FreeCached() {
    std::uint64_t bytes = 0;
    for (BlockRecord*& head : lists) {
      while (head) {
        BlockRecord* r = head;
        head = r->next;
        bytes += r->size;
        rxSystemFree(r->address);
        delete r;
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
      part->handedOut.ForEach([this](BlockRecord* r) { shared->handedOut.Insert(r); });
      part->handedOut.Clear();
      for (int list = 0; list < kListCount; ++list) {
        while (BlockRecord* r = part->lists[list]) {
          part->Unlink(list, r);
          shared->PushFront(list, r);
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

  // Finds and removes the record of a block handed out by another part
  // than `own`; that part's shares give the block up. Registry lock taken
  // here: the caller holds no part lock.
  BlockRecord* TakeFromOtherParts(ThreadPart* own, void* block) {
    std::lock_guard<std::mutex> guard(registryLock);
    for (ThreadPart* part : parts) {
      if (part == own) continue;
      std::lock_guard<PartLock> hold(part->lock);
      if (BlockRecord* r = part->handedOut.Remove(block)) {
        part->used -= static_cast<std::int64_t>(r->size);
        part->current -= static_cast<std::int64_t>(r->size);
        part->currentWithBookkeeping -= static_cast<std::int64_t>(r->size + kBookkeepingBytes);
        return r;
      }
    }
    return nullptr;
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

rxMemoryPool::SizeClass rxMemoryPool::ClassOf(std::size_t n) {
  if (n < 32) return {0, 0};
  const int L = std::bit_width(n) - 1;
  if (L >= 13) return {8, 0};
  return {L - 5, static_cast<int>((n >> (L - 2)) & 3)};
}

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
    part->handedOut.ForEach([](BlockRecord* r) { delete r; });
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
  const SizeClass cls = ClassOf(n);
  const bool searchable = IsUsableAlignment(alignment);

  BlockRecord* found = nullptr;
  if (searchable) {
    // The common case: a block this thread freed, handed out again under
    // one hold of its own lock.
    std::lock_guard<PartLock> guard(part->lock);
    found = part->TakeCached(cls.Index(), n, alignment);
    if (found && part->HandOut(found)) {
      if (info) *info = {found->size + kBookkeepingBytes, found->size};
      return found->address;
    }
  }
  if (!found && searchable) {
    // Blocks cached by threads that ended, or given up by others.
    std::lock_guard<PartLock> guard(p.shared->lock);
    found = p.shared->TakeCached(cls.Index(), n, alignment);
  }
  bool grew = false;
  if (!found) {
    std::size_t size = ClassTop(cls);
    if (size < n) size = n;
    void* block = rxSystemAlloc(size, alignment);
    if (!block) return nullptr;
    found = new (std::nothrow) BlockRecord{nullptr, nullptr, size, block, nullptr};
    if (!found) {
      rxSystemFree(block);
      return nullptr;
    }
    p.reserved.fetch_add(size);
    grew = true;
  }

  {
    std::lock_guard<PartLock> guard(part->lock);
    if (!part->HandOut(found)) return nullptr;
  }
  if (grew) p.UpdatePeak();
  if (info) *info = {found->size + kBookkeepingBytes, found->size};
  return found->address;
}

bool rxMemoryPool::Release(void* block) {
  Impl& p = *m_impl;
  if (!p.active.load(std::memory_order_relaxed)) return false;
  ThreadPart* part = p.Part();
  if (!part) return false;
  BlockRecord* r = nullptr;
  bool keptHere = false;
  {
    std::lock_guard<PartLock> guard(part->lock);
    r = part->handedOut.Remove(block);
    if (r) {
      part->used -= static_cast<std::int64_t>(r->size);
      part->current -= static_cast<std::int64_t>(r->size);
      part->currentWithBookkeeping -= static_cast<std::int64_t>(r->size + kBookkeepingBytes);
      keptHere = part->Keep(r);
    }
  }
  if (!r) {
    // Handed out by another thread (or never by this pool).
    r = p.TakeFromOtherParts(part, block);
    if (!r) return false;
    std::lock_guard<PartLock> guard(part->lock);
    keptHere = part->Keep(r);
  }
  if (!keptHere) {
    // This thread keeps enough: the block goes where every thread finds it.
    std::lock_guard<PartLock> guard(p.shared->lock);
    p.shared->PushFront(ClassOf(r->size).Index(), r);
    p.shared->cached += static_cast<std::int64_t>(r->size);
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
