#include "vertex/rxindexbuffer.h"

#include <algorithm>
#include <cstring>

#include "base/rxmemory.h"

rxIndexBuffer::~rxIndexBuffer() { rxMemFree(cpu_); }

rxResult rxIndexBuffer::Create(const void* indices, uint32_t byteLength, uint32_t usage, uint32_t bind,
                               bool keepCpuCopy, uint32_t format) {
  if (format > 1) return kRxFail;
  rxResult r = rxBuffer::Create(indices, byteLength, usage, bind);
  if (rxFailed(r)) {
    rxMemFree(cpu_);
    cpu_ = nullptr;
    cpuSize_ = 0;
    return r;
  }
  if (keepCpuCopy) {
    rxMemFree(cpu_);
    cpu_ = static_cast<uint8_t*>(rxMemAlloc(byteLength ? byteLength : 1, 16));
    cpuSize_ = cpu_ ? byteLength : 0;
    if (cpu_ && indices) std::memcpy(cpu_, indices, byteLength);
  }
  format_ = format;
  count_ = byteLength / (format ? 4 : 2);
  return 1;
}

void rxIndexBuffer::OnUnmap(const Mapping& mapping, uint32_t bytes) {
  const void* written = mapping.payload;
  if (!written && GpuBuffer()) written = GpuBuffer()->CpuCopy();  // immediate: the mapped CPU copy
  if (cpu_ && written) std::memcpy(cpu_, written, std::min(bytes, cpuSize_));
  count_ = bytes / (format_ ? 4 : 2);
}

void rxIndexBuffer::Release() {
  format_ = 0;
  count_ = 0;
  rxMemFree(cpu_);
  cpu_ = nullptr;
  cpuSize_ = 0;
  ReleaseBuffer();
}
