#include "memory/zokxmspace.h"

#include <sched.h>

#include <atomic>
#include <mutex>
#include <vector>
#include <cstdint>
#include <cstring>
#include <new>

// Two-level segregated fit. Every block starts with a 16-byte header:
//   prevSize  - size of the physically previous block, valid while it is free
//   sizeFlags - this block's size (header included, a multiple of 16) and two
//               flags: this block is free, the previous block is free
// Free blocks keep their free-list links in the first 16 payload bytes, so the
// smallest block is 32 bytes. Sizes map to a first level (power of two) and a
// second level (32 linear steps inside it); sizes below 512 map to 16-byte
// classes of their own. Two bitmaps find the first non-empty class at or above
// a request in constant time. Free neighbours are merged at once, so no two
// free blocks are ever adjacent. A used sentinel header ends the chain.
//
// Locked mspaces also keep, per thread, a small cache of released small
// blocks (up to 512 payload bytes) by exact block size. A thread takes and
// returns such blocks without the lock and refills or drains its cache in
// batches under one lock, so threads sharing a heap rarely meet on the lock.
// Cached blocks count as used until they are drained: when the thread ends,
// when an allocation would otherwise fail, and when the mspace is inspected.

namespace {

constexpr size_t kAlign = 16;
constexpr size_t kHeader = 16;
constexpr size_t kMinBlock = 32;
constexpr unsigned kSlLog2 = 5;
constexpr unsigned kSlCount = 1u << kSlLog2;
constexpr unsigned kFlShift = kSlLog2 + 4;  // log2(kSlCount * kAlign)
constexpr size_t kSmall = size_t{1} << kFlShift;

constexpr size_t kFreeBit = 1;
constexpr size_t kPrevFreeBit = 2;
constexpr size_t kFlagMask = 15;

constexpr uint32_t kMagic = 0x7A6D7370;  // "zmsp"

struct Block {
  size_t prevSize;
  size_t sizeFlags;
  Block* nextFree;  // payload of free blocks only
  Block* prevFree;

  size_t Size() const { return sizeFlags & ~kFlagMask; }
  bool IsFree() const { return (sizeFlags & kFreeBit) != 0; }
  bool IsPrevFree() const { return (sizeFlags & kPrevFreeBit) != 0; }
  void SetSize(size_t size) { sizeFlags = size | (sizeFlags & kFlagMask); }
  void SetFree(bool on) { sizeFlags = on ? (sizeFlags | kFreeBit) : (sizeFlags & ~kFreeBit); }
  void SetPrevFree(bool on) { sizeFlags = on ? (sizeFlags | kPrevFreeBit) : (sizeFlags & ~kPrevFreeBit); }
  Block* Next() { return reinterpret_cast<Block*>(reinterpret_cast<char*>(this) + Size()); }
  Block* Prev() { return reinterpret_cast<Block*>(reinterpret_cast<char*>(this) - prevSize); }
  void* Payload() { return reinterpret_cast<char*>(this) + kHeader; }
  static Block* FromPayload(const void* p) {
    return reinterpret_cast<Block*>(const_cast<char*>(static_cast<const char*>(p)) - kHeader);
  }
};

inline unsigned Msb(size_t v) { return 63u - static_cast<unsigned>(__builtin_clzll(v)); }
inline size_t AlignUp(size_t v, size_t a) { return (v + a - 1) & ~(a - 1); }

inline void Mapping(size_t size, unsigned& fl, unsigned& sl) {
  if (size < kSmall) {
    fl = 0;
    sl = static_cast<unsigned>(size / kAlign);
  } else {
    const unsigned m = Msb(size);
    sl = static_cast<unsigned>(size >> (m - kSlLog2)) ^ kSlCount;
    fl = m - kFlShift + 1;
  }
}

// Rounds a request up to the start of the next class, so that every block of
// the class found is large enough.
inline void MappingSearch(size_t size, unsigned& fl, unsigned& sl) {
  if (size >= kSmall) size += (size_t{1} << (Msb(size) - kSlLog2)) - 1;
  Mapping(size, fl, sl);
}

// Test-and-test-and-set lock; waiters spin briefly, then yield the processor.
class SpinLock {
 public:
  void Lock() {
    for (;;) {
      if (!flag_.exchange(true, std::memory_order_acquire)) return;
      unsigned spins = 0;
      while (flag_.load(std::memory_order_relaxed)) {
        if (++spins < 128) {
#if defined(__x86_64__) || defined(__i386__)
          __builtin_ia32_pause();
#endif
        } else {
          sched_yield();
          spins = 0;
        }
      }
    }
  }
  void Unlock() { flag_.store(false, std::memory_order_release); }

 private:
  std::atomic<bool> flag_{false};
};

}  // namespace

struct zokxMspace {
  // Fixed at creation and read by every call: kept apart from the lock and
  // the bitmaps, whose cache line moves between threads.
  uint32_t magic;
  bool locked;
  uint64_t generation;  // tells a new mspace from an old one at the same address
  size_t systemBytes;
  size_t capacity;  // payload bytes of the initial free block
  Block* first;
  Block* sentinel;
  unsigned flCount;
  uint32_t* slBitmap;  // [flCount]
  Block** heads;       // [flCount * kSlCount]
  char separation[64];
  SpinLock lock;
  uint64_t flBitmap;

  Block*& Head(unsigned fl, unsigned sl) { return heads[fl * kSlCount + sl]; }

  void Insert(Block* b) {
    unsigned fl, sl;
    Mapping(b->Size(), fl, sl);
    Block*& head = Head(fl, sl);
    b->prevFree = nullptr;
    b->nextFree = head;
    if (head != nullptr) head->prevFree = b;
    head = b;
    flBitmap |= uint64_t{1} << fl;
    slBitmap[fl] |= 1u << sl;
  }

  void Remove(Block* b) {
    unsigned fl, sl;
    Mapping(b->Size(), fl, sl);
    if (b->prevFree != nullptr) b->prevFree->nextFree = b->nextFree;
    if (b->nextFree != nullptr) b->nextFree->prevFree = b->prevFree;
    Block*& head = Head(fl, sl);
    if (head == b) {
      head = b->nextFree;
      if (head == nullptr) {
        slBitmap[fl] &= ~(1u << sl);
        if (slBitmap[fl] == 0) flBitmap &= ~(uint64_t{1} << fl);
      }
    }
  }

  // A free block of at least `size` bytes, taken off its list; null if none.
  Block* Take(size_t size) {
    unsigned fl, sl;
    MappingSearch(size, fl, sl);
    Block* b = nullptr;
    if (fl < flCount) {
      uint32_t slMap = slBitmap[fl] & (~0u << sl);
      if (slMap == 0) {
        const uint64_t flMap = flBitmap & (~uint64_t{0} << (fl + 1));
        if (flMap != 0) {
          fl = static_cast<unsigned>(__builtin_ctzll(flMap));
          slMap = slBitmap[fl];
        }
      }
      if (slMap != 0) b = Head(fl, static_cast<unsigned>(__builtin_ctz(slMap)));
    }
    if (b == nullptr) {
      // Every larger class is empty; a block of the request's own class
      // may still be big enough (rare: only near exhaustion).
      Mapping(size, fl, sl);
      if (fl >= flCount) return nullptr;
      for (b = Head(fl, sl); b != nullptr && b->Size() < size; b = b->nextFree) {
      }
      if (b == nullptr) return nullptr;
    }
    Remove(b);
    return b;
  }

  // Marks the free block `b` (off its list) as used with `size` bytes and
  // returns the rest, when big enough, to the free lists.
  void Use(Block* b, size_t size) {
    const size_t total = b->Size();
    if (total - size >= kMinBlock) {
      b->SetSize(size);
      Block* rest = b->Next();
      rest->sizeFlags = (total - size) | kFreeBit;  // its previous block is used
      Block* after = rest->Next();
      after->prevSize = rest->Size();
      after->SetPrevFree(true);
      Insert(rest);
    } else {
      b->Next()->SetPrevFree(false);
    }
    b->SetFree(false);
  }

  // Makes `b` (not on a list) free, merges it with free neighbours and puts
  // the result on its list.
  void Release(Block* b) {
    b->SetFree(true);
    if (b->IsPrevFree()) {
      Block* prev = b->Prev();
      Remove(prev);
      prev->SetSize(prev->Size() + b->Size());
      b = prev;
    }
    Block* next = b->Next();
    if (next->IsFree()) {
      Remove(next);
      b->SetSize(b->Size() + next->Size());
      next = b->Next();
    }
    next->prevSize = b->Size();
    next->SetPrevFree(true);
    Insert(b);
  }

  // Cuts a used block down to `size` bytes, giving the tail back.
  void Shrink(Block* b, size_t size) {
    const size_t total = b->Size();
    if (total - size < kMinBlock) return;
    b->SetSize(size);
    Block* rest = b->Next();
    rest->sizeFlags = total - size;  // used for the moment; previous is used
    Release(rest);
  }

  void* Malloc(size_t size);
  void* Memalign(size_t alignment, size_t size);
  void* Realloc(void* memory, size_t size);
};

namespace {

class Guard {
 public:
  explicit Guard(zokxMspace* m) : m_(m->locked ? m : nullptr) {
    if (m_ != nullptr) m_->lock.Lock();
  }
  ~Guard() {
    if (m_ != nullptr) m_->lock.Unlock();
  }
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;

 private:
  zokxMspace* m_;
};

// Block size for a request, or 0 when it can never fit.
inline size_t BlockSizeFor(const zokxMspace* m, size_t request) {
  if (request > m->capacity) return 0;
  const size_t size = AlignUp(request + kHeader, kAlign);
  return size < kMinBlock ? kMinBlock : size;
}

}  // namespace

// ---- Per-thread caches of small blocks ----
namespace {

constexpr size_t kCachedMax = 512 + kHeader;  // largest cached block size
constexpr unsigned kCacheBins = static_cast<unsigned>((kCachedMax - kMinBlock) / kAlign) + 1;
constexpr uint32_t kBinCapacity = 64;
constexpr uint32_t kRefillBatch = 16;
constexpr int kCacheEntries = 4;

inline unsigned BinOf(size_t blockSize) { return static_cast<unsigned>((blockSize - kMinBlock) / kAlign); }

std::atomic<uint64_t> gNextGeneration{1};

// Live mspaces, so that a thread never drains blocks into an mspace that has
// been destroyed meanwhile (a different mspace may even sit at its address).
// Never destroyed: heaps that live until the process ends are destroyed by
// the heap manager's static destructor, which may run after these would.
std::mutex& LiveMutex() {
  static std::mutex* m = new std::mutex();
  return *m;
}
std::vector<std::pair<zokxMspace*, uint64_t>>& LiveList() {
  static auto* list = new std::vector<std::pair<zokxMspace*, uint64_t>>();
  return *list;
}
bool IsLive(zokxMspace* m, uint64_t generation) {
  for (const auto& e : LiveList()) {
    if (e.first == m && e.second == generation) return true;
  }
  return false;
}

struct CacheBin {
  Block* head;
  uint32_t count;
};

struct ThreadCache {
  zokxMspace* msp;
  uint64_t generation;
  CacheBin bins[kCacheBins];

  void Clear() {
    msp = nullptr;
    generation = 0;
    for (CacheBin& b : bins) b = {nullptr, 0};
  }

  // Gives `count` blocks of a bin back to the mspace (lock held by caller).
  void Drain(CacheBin& bin, uint32_t count) {
    while (count-- > 0 && bin.head != nullptr) {
      Block* b = bin.head;
      bin.head = b->nextFree;
      --bin.count;
      msp->Release(b);
    }
  }

  // Gives every cached block back (the mspace must be live).
  void DrainAll() {
    bool any = false;
    for (const CacheBin& b : bins) any = any || b.count != 0;
    if (!any) return;
    msp->lock.Lock();
    for (CacheBin& b : bins) Drain(b, b.count);
    msp->lock.Unlock();
  }
};

struct ThreadCaches {
  ThreadCache entries[kCacheEntries];
  int nextVictim;
  int lastUsed;

  // Drains an entry whose mspace may have gone since it was filled.
  static void Retire(ThreadCache& e) {
    if (e.msp != nullptr) {
      std::lock_guard<std::mutex> hold(LiveMutex());
      if (IsLive(e.msp, e.generation)) e.DrainAll();
    }
    e.Clear();
  }

  ~ThreadCaches() {
    for (ThreadCache& e : entries) Retire(e);
  }

  ThreadCache& For(zokxMspace* m) {
    ThreadCache& last = entries[lastUsed];
    if (last.msp == m && last.generation == m->generation) return last;
    ThreadCache& found = Lookup(m);
    lastUsed = static_cast<int>(&found - entries);
    return found;
  }

  ThreadCache& Lookup(zokxMspace* m) {
    ThreadCache* empty = nullptr;
    for (ThreadCache& e : entries) {
      if (e.msp == m) {
        if (e.generation != m->generation) {
          // An earlier mspace at this address: its blocks are gone.
          e.Clear();
          e.msp = m;
          e.generation = m->generation;
        }
        return e;
      }
      if (e.msp == nullptr && empty == nullptr) empty = &e;
    }
    if (empty == nullptr) {
      empty = &entries[nextVictim];
      nextVictim = (nextVictim + 1) % kCacheEntries;
      Retire(*empty);
    }
    empty->msp = m;
    empty->generation = m->generation;
    return *empty;
  }

  ThreadCache* Find(zokxMspace* m) {
    for (ThreadCache& e : entries) {
      if (e.msp == m && e.generation == m->generation) return &e;
    }
    return nullptr;
  }
};

thread_local ThreadCaches tlsCaches __attribute__((tls_model("initial-exec")));

// Drains the calling thread's cache of `m` (lock not held).
void DrainOwnCache(zokxMspace* m) {
  if (ThreadCache* c = tlsCaches.Find(m)) c->DrainAll();
}

void* CachedMalloc(zokxMspace* m, size_t size) {
  ThreadCache& c = tlsCaches.For(m);
  CacheBin& bin = c.bins[BinOf(size)];
  if (bin.head == nullptr) {
    m->lock.Lock();
    // One run of kRefillBatch blocks cut from a single free block: one
    // search under the lock, and the thread's blocks lie together.
    const size_t run = size * kRefillBatch;
    if (Block* big = m->Take(run)) {
      m->Use(big, run);
      const size_t total = big->Size();  // may hold a tail too small to split
      char* at = reinterpret_cast<char*>(big);
      big->SetSize(size);  // keeps the first block's previous-free flag
      for (uint32_t i = 1; i < kRefillBatch; ++i) {
        Block* b = reinterpret_cast<Block*>(at + i * size);
        b->sizeFlags = i + 1 < kRefillBatch ? size : total - i * size;
      }
      for (uint32_t i = kRefillBatch; i-- > 0;) {
        Block* b = reinterpret_cast<Block*>(at + i * size);
        b->nextFree = bin.head;
        bin.head = b;
      }
      bin.count += kRefillBatch;
    }
    if (bin.head == nullptr) {
      // Blocks parked in this thread's cache may be what is missing.
      for (CacheBin& other : c.bins) c.Drain(other, other.count);
      if (Block* b = m->Take(size)) {
        m->Use(b, size);
        b->nextFree = nullptr;
        bin.head = b;
        bin.count = 1;
      }
    }
    m->lock.Unlock();
    if (bin.head == nullptr) return nullptr;
  }
  Block* b = bin.head;
  bin.head = b->nextFree;
  --bin.count;
  return b->Payload();
}

void CachedFree(zokxMspace* m, Block* b) {
  ThreadCache& c = tlsCaches.For(m);
  CacheBin& bin = c.bins[BinOf(b->Size())];
  if (bin.count >= kBinCapacity) {
    m->lock.Lock();
    c.Drain(bin, kBinCapacity / 2);
    m->lock.Unlock();
  }
  b->nextFree = bin.head;
  bin.head = b;
  ++bin.count;
}

}  // namespace

void* zokxMspace::Malloc(size_t request) {
  const size_t size = BlockSizeFor(this, request);
  if (size == 0) return nullptr;
  Block* b = Take(size);
  if (b == nullptr) return nullptr;
  Use(b, size);
  return b->Payload();
}

void* zokxMspace::Memalign(size_t alignment, size_t request) {
  const size_t size = BlockSizeFor(this, request);
  if (size == 0 || alignment > capacity) return nullptr;
  // Room for a leading gap that is either empty or a whole free block.
  Block* b = Take(size + alignment + kMinBlock);
  if (b == nullptr) return nullptr;
  const uintptr_t payload = reinterpret_cast<uintptr_t>(b->Payload());
  uintptr_t aligned = AlignUp(payload, alignment);
  if (aligned != payload && aligned - payload < kMinBlock) {
    aligned = AlignUp(payload + kMinBlock, alignment);
  }
  const size_t gap = aligned - payload;
  if (gap != 0) {
    // b's previous block is used (free blocks are never adjacent).
    const size_t total = b->Size();
    Block* lead = b;
    lead->SetSize(gap);
    b = lead->Next();
    b->prevSize = gap;
    b->sizeFlags = (total - gap) | kFreeBit | kPrevFreeBit;
    Insert(lead);
  }
  Use(b, size);
  return b->Payload();
}

void* zokxMspace::Realloc(void* memory, size_t request) {
  const size_t size = BlockSizeFor(this, request);
  if (size == 0) return nullptr;
  Block* b = Block::FromPayload(memory);
  const size_t current = b->Size();
  if (size <= current) {
    Shrink(b, size);
    return memory;
  }
  Block* next = b->Next();
  if (next->IsFree() && current + next->Size() >= size) {
    Remove(next);
    b->SetSize(current + next->Size());
    b->Next()->SetPrevFree(false);
    Shrink(b, size);
    return memory;
  }
  void* moved = Malloc(request);
  if (moved == nullptr) return nullptr;
  std::memcpy(moved, memory, current - kHeader);
  Release(b);
  return moved;
}

zokxMspace* zokxMspaceCreate(void* base, size_t size, bool locked) {
  if (base == nullptr || size <= kZokxMspaceMinimumBlock) return nullptr;
  const uintptr_t raw = reinterpret_cast<uintptr_t>(base);
  const uintptr_t start = AlignUp(raw, kAlign);
  if (start - raw >= size) return nullptr;
  const size_t avail = size - (start - raw);

  unsigned fl, sl;
  Mapping(avail, fl, sl);
  const unsigned flCount = fl + 1;
  const size_t control = AlignUp(sizeof(zokxMspace), 8);
  const size_t bitmaps = AlignUp(sizeof(uint32_t) * flCount, 8);
  const size_t heads = sizeof(Block*) * flCount * kSlCount;
  const size_t header = AlignUp(control + bitmaps + heads, kAlign);
  if (header + kHeader + kMinBlock > avail) return nullptr;
  const size_t blockBytes = (avail - header - kHeader) & ~(kAlign - 1);
  if (blockBytes < kMinBlock) return nullptr;

  char* p = reinterpret_cast<char*>(start);
  zokxMspace* m = new (p) zokxMspace();
  m->magic = kMagic;
  m->locked = locked;
  m->systemBytes = size;
  m->capacity = blockBytes - kHeader;
  m->flCount = flCount;
  m->flBitmap = 0;
  m->slBitmap = reinterpret_cast<uint32_t*>(p + control);
  m->heads = reinterpret_cast<Block**>(p + control + bitmaps);
  std::memset(m->slBitmap, 0, sizeof(uint32_t) * flCount);
  std::memset(static_cast<void*>(m->heads), 0, heads);

  m->first = reinterpret_cast<Block*>(p + header);
  m->first->prevSize = 0;
  m->first->sizeFlags = blockBytes | kFreeBit;
  m->sentinel = m->first->Next();
  m->sentinel->prevSize = blockBytes;
  m->sentinel->sizeFlags = kPrevFreeBit;  // size 0, used
  m->Insert(m->first);
  m->generation = gNextGeneration.fetch_add(1, std::memory_order_relaxed);
  if (locked) {
    std::lock_guard<std::mutex> hold(LiveMutex());
    LiveList().emplace_back(m, m->generation);
  }
  return m;
}

size_t zokxMspaceDestroy(zokxMspace* msp) {
  if (msp != nullptr) {
    if (msp->locked) {
      std::lock_guard<std::mutex> hold(LiveMutex());
      auto& list = LiveList();
      for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].first == msp && list[i].second == msp->generation) {
          list[i] = list.back();
          list.pop_back();
          break;
        }
      }
    }
    msp->magic = 0;
    msp->~zokxMspace();
  }
  return 0;
}

namespace {
// Runs `op` under the lock; when it fails, drains the calling thread's cache
// (its blocks may be what is missing) and tries once more.
template <class Op>
void* LockedWithRetry(zokxMspace* msp, Op op) {
  msp->lock.Lock();
  void* result = op();
  msp->lock.Unlock();
  if (result == nullptr) {
    DrainOwnCache(msp);
    msp->lock.Lock();
    result = op();
    msp->lock.Unlock();
  }
  return result;
}
}  // namespace

void* zokxMspaceMalloc(zokxMspace* msp, size_t size) {
  if (!msp->locked) return msp->Malloc(size);
  const size_t blockSize = BlockSizeFor(msp, size);
  if (blockSize == 0) return nullptr;
  if (blockSize <= kCachedMax) return CachedMalloc(msp, blockSize);
  return LockedWithRetry(msp, [&] { return msp->Malloc(size); });
}

void* zokxMspaceCalloc(zokxMspace* msp, size_t count, size_t size) {
  size_t bytes;
  if (__builtin_mul_overflow(count, size, &bytes)) return nullptr;
  void* memory = zokxMspaceMalloc(msp, bytes);
  if (memory != nullptr) std::memset(memory, 0, bytes);
  return memory;
}

void* zokxMspaceRealloc(zokxMspace* msp, void* memory, size_t size) {
  if (memory == nullptr) return zokxMspaceMalloc(msp, size);
  if (size == 0) {
    zokxMspaceFree(msp, memory);
    return nullptr;
  }
  if (!msp->locked) return msp->Realloc(memory, size);
  return LockedWithRetry(msp, [&] { return msp->Realloc(memory, size); });
}

void* zokxMspaceMemalign(zokxMspace* msp, size_t alignment, size_t size) {
  if (alignment < kAlign) alignment = kAlign;
  if ((alignment & (alignment - 1)) != 0) return nullptr;
  if (alignment == kAlign) return zokxMspaceMalloc(msp, size);
  if (!msp->locked) return msp->Memalign(alignment, size);
  return LockedWithRetry(msp, [&] { return msp->Memalign(alignment, size); });
}

void zokxMspaceFree(zokxMspace* msp, void* memory) {
  if (memory == nullptr) return;
  Block* b = Block::FromPayload(memory);
  if (!msp->locked) {
    msp->Release(b);
  } else if (b->Size() <= kCachedMax) {
    CachedFree(msp, b);
  } else {
    msp->lock.Lock();
    msp->Release(b);
    msp->lock.Unlock();
  }
}

size_t zokxMspaceSystemBytes(const zokxMspace* msp) { return msp != nullptr ? msp->systemBytes : 0; }

size_t zokxMspaceUsableSize(const void* memory) {
  return memory != nullptr ? Block::FromPayload(memory)->Size() - kHeader : 0;
}

zokxMspaceStats zokxMspaceInspect(zokxMspace* msp) {
  zokxMspaceStats st;
  if (msp->locked) DrainOwnCache(msp);
  Guard guard(msp);
  st.capacity = msp->capacity;
  bool ok = true;
  bool prevFree = false;
  size_t prevSize = 0;
  Block* b = msp->first;
  while (b != msp->sentinel) {
    const size_t size = b->Size();
    if (size < kMinBlock || size % kAlign != 0 || b->IsPrevFree() != prevFree ||
        reinterpret_cast<char*>(b) + size > reinterpret_cast<char*>(msp->sentinel)) {
      ok = false;
      break;
    }
    if (prevFree && b->prevSize != prevSize) ok = false;
    if (b->IsFree()) {
      if (prevFree) ok = false;  // two free neighbours
      ++st.freeBlocks;
      st.freeBytes += size - kHeader;
      if (size - kHeader > st.largestFree) st.largestFree = size - kHeader;
    } else {
      ++st.usedBlocks;
      st.usedBytes += size - kHeader;
    }
    prevFree = b->IsFree();
    prevSize = size;
    b = b->Next();
  }
  if (b == msp->sentinel && msp->sentinel->IsPrevFree() != prevFree) ok = false;
  // Every listed block is free, in its class, and counted once.
  size_t listed = 0;
  for (unsigned fl = 0; fl < msp->flCount; ++fl) {
    for (unsigned sl = 0; sl < kSlCount; ++sl) {
      const bool bit = (msp->slBitmap[fl] >> sl) & 1u;
      Block* head = msp->Head(fl, sl);
      if (bit != (head != nullptr)) ok = false;
      for (Block* f = head; f != nullptr && listed <= st.freeBlocks; f = f->nextFree) {
        unsigned cfl, csl;
        Mapping(f->Size(), cfl, csl);
        if (!f->IsFree() || cfl != fl || csl != sl) ok = false;
        ++listed;
      }
    }
    if (((msp->flBitmap >> fl) & 1u) != (msp->slBitmap[fl] != 0)) ok = false;
  }
  if (listed != st.freeBlocks) ok = false;
  st.consistent = ok;
  return st;
}
