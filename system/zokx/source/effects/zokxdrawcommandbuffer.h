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
  // No storage until Init.
  zokxDrawCommandBuffer() = default;
  // `size` bytes of storage in the current heap (none when 0).
  explicit zokxDrawCommandBuffer(uint32_t size);
  ~zokxDrawCommandBuffer();
  zokxDrawCommandBuffer(const zokxDrawCommandBuffer&) = delete;
  zokxDrawCommandBuffer& operator=(const zokxDrawCommandBuffer&) = delete;

  // Allocates the storage when there is none and the size is not 0.
  void Init(uint32_t size);
  // The size rounded up to 16 bytes, at a multiple of 16 from the storage
  // start; null without storage or room (nothing is taken then).
  void* Allocate(uint32_t size);
  // Records this frame's use as the previous frame's and frees the storage
  // for the next frame. Run once per frame after the layers' draw lists are
  // cleared, so no node outlives its frame.
  void ResetFrame();
  // A colour filter job in this buffer (its filter list unset); null when
  // the buffer is full.
  zokxColorFilterDrawCommand* CreateColorFilterJob();

  uint32_t GetUsed() const { return used_; }
  uint32_t GetPreviousUsed() const { return previous_; }
  uint32_t GetSize() const { return size_; }

 private:
  uint8_t* storage_ = nullptr;
  uint32_t size_ = 0;
  uint32_t used_ = 0;
  uint32_t previous_ = 0;
  std::mutex lock_;
};
