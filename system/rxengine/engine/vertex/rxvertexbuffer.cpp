#include "vertex/rxvertexbuffer.h"

#include <algorithm>
#include <cstring>

#include "base/rxmemory.h"

namespace {
constexpr uint32_t kPosition = 1;
}

rxVertexBuffer::~rxVertexBuffer() { rxMemFree(cpu_); }

rxResult rxVertexBuffer::Create(const void* data, uint32_t byteSize, uint32_t usage, uint32_t bind, bool keepCpuCopy) {
  if (GpuBuffer() || layout_.Stride() == 0) return kRxFail;
  rxResult r = rxBuffer::Create(data, byteSize, usage, bind);
  if (rxFailed(r)) return r;
  stride_ = layout_.Stride();
  count_ = byteSize / stride_;
  if (keepCpuCopy) {
    rxMemFree(cpu_);
    cpu_ = static_cast<uint8_t*>(rxMemAlloc(byteSize, 16));
    cpuSize_ = cpu_ ? byteSize : 0;
    if (cpu_) {
      if (data)
        std::memcpy(cpu_, data, byteSize);
      else
        std::memset(cpu_, 0, byteSize);
    }
  }
  rxVertexStream stream;
  if (stream.InitVertex(layout_.Ids(), layout_.Formats(), byteSize, 0)) stream.CopyBindings(streams_, GpuBuffer());
  return kRxOk;
}

void rxVertexBuffer::OnUnmap(const Mapping& mapping, uint32_t bytes) {
  // Deferred: the payload; immediate: the GPU buffer's CPU copy, which the
  // caller wrote.
  const uint8_t* src = static_cast<const uint8_t*>(mapping.mode == 1 ? mapping.payload : nullptr);
  if (!src && GpuBuffer()) src = GpuBuffer()->CpuCopy();
  if (cpu_ && src) std::memcpy(cpu_, src, std::min(bytes, cpuSize_));
  if (stride_ == 0) return;
  count_ = bytes / stride_;
  if (layout_.GetFormat(kPosition) == 0) return;
  min_[0] = min_[1] = min_[2] = 0;
  max_[0] = max_[1] = max_[2] = 0;
  if (src) ExtendBox(src, count_);
}

void rxVertexBuffer::ExtendBox(const uint8_t* vertices, uint32_t count) {
  uint32_t offset = 0;
  if (!layout_.GetOffset(kPosition, &offset)) return;
  const uint32_t format = layout_.GetFormat(kPosition);
  // Positions of four, three or two floats.
  const uint32_t components = format == 1 ? 3 : format == 4 ? 3 : format == 12 ? 2 : 0;
  if (components == 0) return;
  for (uint32_t v = 0; v < count; ++v) {
    float p[3] = {0, 0, 0};
    std::memcpy(p, vertices + uint64_t(v) * stride_ + offset, components * sizeof(float));
    for (int i = 0; i < 3; ++i) {
      min_[i] = std::min(min_[i], p[i]);
      max_[i] = std::max(max_[i], p[i]);
    }
  }
}
