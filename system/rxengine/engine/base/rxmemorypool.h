#pragma once
// Block-caching pool behind rxDefaultMemory: sizes are rounded up to four
// classes per power of two, freed blocks are kept in 36 free lists and handed
// out again; nothing goes back to the C runtime until the pool holds the purge
// limit (1 GiB).
//
// Every thread has its own part of the pool: the blocks it handed out and up
// to 1 MiB of blocks it freed, in its own 36 lists, under a lock only that
// thread takes on its fast paths, so threads never wait for each other while
// they reuse their own blocks. A block freed on another thread is found in
// the part that handed it out; freed blocks beyond a thread's share, and the
// parts of threads that ended, go to a shared part that every thread searches
// after its own. The counters are sums over the parts, exact whenever they
// are read; the peak is taken whenever the pool grows (a block comes from the
// C runtime) and whenever the counters are read.

#include <cstddef>
#include <cstdint>
#include <memory>

class rxMemoryPool {
 public:
  static constexpr int kListCount = 36;
  static constexpr int kLastSearchedList = 32;  // class (8, 0)
  static constexpr std::size_t kBookkeepingBytes = 32;
  static constexpr std::uint64_t kDefaultPurgeLimit = 0x40000000ull;

  struct SizeClass {
    int major;
    int minor;
    int Index() const { return major * 4 + minor; }
  };

  // What an allocation cost: the block size plus bookkeeping, and the size.
  struct AllocationInfo {
    std::size_t sizeWithBookkeeping;
    std::size_t size;
  };

  explicit rxMemoryPool(std::uint64_t purgeLimit = kDefaultPurgeLimit);
  ~rxMemoryPool();
  rxMemoryPool(const rxMemoryPool&) = delete;
  rxMemoryPool& operator=(const rxMemoryPool&) = delete;

  // The process-wide pool that rxDefaultMemory uses.
  static rxMemoryPool& GetInstance();

  static SizeClass ClassOf(std::size_t n);
  // The size a new block of class c gets: the top of the class.
  static std::size_t ClassTop(SizeClass c);

  void Activate();
  // Releases every cached block and all bookkeeping; blocks still handed out
  // are later freed straight to the C runtime.
  void Deactivate();
  bool IsActive() const;

  // Null when the C runtime has no memory. The alignment is used as given.
  // While the pool is inactive the block comes straight from the C runtime.
  void* Allocate(std::size_t n, std::size_t alignment, AllocationInfo* info = nullptr);
  // False for an address the pool never handed out (the caller then frees it
  // through the C runtime).
  bool Release(void* block);
  // Gives every cached block back to the C runtime.
  void Purge();

  std::uint64_t GetReservedBytes() const;  // used + cached
  std::uint64_t GetUsedBytes() const;
  std::uint64_t GetCachedBytes() const;
  std::uint64_t GetCurrentBytes() const;  // used, with 32 bytes of bookkeeping per block
  std::uint64_t GetPeakBytes() const;

  // Called when a thread ends, with that thread's part of this pool.
  void RetireThreadPart(void* part);

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};
