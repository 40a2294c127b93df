#pragma once
// A thread's per-frame linear store for draw nodes: allocations are rounded
// up to 16 bytes, taken under the buffer's lock and never freed one by one;
// the whole store is reused after the frame.

#include <cstddef>
#include <cstdint>
#include <mutex>

class zokxColorFilterDrawCommand;

class zokxDrawCommandBuffer {
 public:
  // `size` bytes of storage in the current heap (none when 0).
  explicit zokxDrawCommandBuffer(uint32_t size);
  ~zokxDrawCommandBuffer();
  zokxDrawCommandBuffer(const zokxDrawCommandBuffer&) = delete;
  zokxDrawCommandBuffer& operator=(const zokxDrawCommandBuffer&) = delete;

  // Null without storage or room.
  void* Allocate(uint32_t size);
  // The storage is free again for the next frame.
  void ResetFrame();
  // A colour filter job in this buffer (its filter list unset); null when
  // the buffer is full.
  zokxColorFilterDrawCommand* CreateColorFilterJob();

  uint32_t GetUsed() const { return used_; }
  uint32_t GetSize() const { return size_; }

 private:
  uint8_t* storage_ = nullptr;
  uint32_t size_ = 0;
  uint32_t used_ = 0;
  std::mutex lock_;
};
