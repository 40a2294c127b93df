#include "effects/zokxdrawcommandbuffer.h"

#include <new>

#include "memory/zokxmemory.h"
#include "effects/zokxcolorfilter.h"

zokxDrawCommandBuffer::zokxDrawCommandBuffer(uint32_t size) { Init(size); }

void zokxDrawCommandBuffer::Init(uint32_t size) {
  std::lock_guard<std::mutex> guard(lock_);
  if (storage_ != nullptr || size == 0) return;
  storage_ = static_cast<uint8_t*>(zokxNewAligned(16, size, __FILE__, __LINE__));
  if (storage_ == nullptr) return;
  size_ = size;
  used_ = previous_ = 0;
}

zokxDrawCommandBuffer::~zokxDrawCommandBuffer() { zokxDeleteAligned(storage_); }

void* zokxDrawCommandBuffer::Allocate(uint32_t size) {
  const uint32_t rounded = (size + 15u) & ~15u;
  std::lock_guard<std::mutex> guard(lock_);
  if (storage_ == nullptr || rounded < size || rounded > size_ - used_) return nullptr;
  void* memory = storage_ + used_;
  used_ += rounded;
  return memory;
}

void zokxDrawCommandBuffer::ResetFrame() {
  std::lock_guard<std::mutex> guard(lock_);
  previous_ = used_;
  used_ = 0;
}

zokxColorFilterDrawCommand* zokxDrawCommandBuffer::CreateColorFilterJob() {
  void* memory = Allocate(sizeof(zokxColorFilterDrawCommand));
  return memory != nullptr ? new (memory) zokxColorFilterDrawCommand() : nullptr;
}
