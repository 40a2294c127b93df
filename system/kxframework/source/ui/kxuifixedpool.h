#pragma once
// A fixed pool of entries taken and given back under the pool's own lock:
// one zero-filled block holding the stack of free entries, the entries and
// a used flag per entry, allocated once by Prepare.

#include <cstdint>
#include <cstring>

#include "memory/zokxmemory.h"
#include "std/zokxthread.h"

template <class T>
class kxUiFixedPool {
 public:
  kxUiFixedPool() { lock_.Enable(); }
  ~kxUiFixedPool() {
    Release();
    lock_.Disable();
  }
  kxUiFixedPool(const kxUiFixedPool&) = delete;
  kxUiFixedPool& operator=(const kxUiFixedPool&) = delete;

  // Allocates the block for `count` entries in the current heap; false when
  // the pool is ready already or the heap has no room.
  bool Prepare(uint32_t count) {
    if (block_ || count == 0) return false;
    const size_t bytes = count * (sizeof(T*) + sizeof(T) + 1);
    void* block = zokxNew(bytes, __FILE__, __LINE__);
    if (!block) return false;
    std::memset(block, 0, bytes);
    block_ = block;
    free_ = static_cast<T**>(block);
    entries_ = reinterpret_cast<T*>(free_ + count);
    used_ = reinterpret_cast<uint8_t*>(entries_ + count);
    count_ = count;
    freeCount_ = count;
    // Popped from the top: the first entry is taken first.
    for (uint32_t i = 0; i < count; ++i) free_[i] = &entries_[count - 1 - i];
    return true;
  }
  // Frees the block; every entry goes with it.
  void Release() {
    zokxDelete(block_);
    block_ = nullptr;
    free_ = nullptr;
    entries_ = nullptr;
    used_ = nullptr;
    count_ = freeCount_ = 0;
  }
  bool IsReady() const { return block_ != nullptr; }

  // A zeroed entry; null when every entry is in use or the pool is not ready.
  T* Take() {
    lock_.Lock();
    T* entry = nullptr;
    if (freeCount_ > 0) {
      entry = free_[--freeCount_];
      used_[entry - entries_] = 1;
      std::memset(static_cast<void*>(entry), 0, sizeof(T));
    }
    lock_.Unlock();
    return entry;
  }
  // Entries of other pools and entries not in use are ignored.
  void Give(T* entry) {
    lock_.Lock();
    if (entry && entries_ && entry >= entries_ && entry < entries_ + count_ && used_[entry - entries_]) {
      used_[entry - entries_] = 0;
      free_[freeCount_++] = entry;
    }
    lock_.Unlock();
  }
  uint32_t GetFreeCount() const { return freeCount_; }
  uint32_t GetCount() const { return count_; }

 private:
  zokxCriticalSection lock_;
  void* block_ = nullptr;
  T** free_ = nullptr;
  T* entries_ = nullptr;
  uint8_t* used_ = nullptr;
  uint32_t count_ = 0;
  uint32_t freeCount_ = 0;
};
