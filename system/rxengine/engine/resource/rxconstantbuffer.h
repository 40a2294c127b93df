// Device-side constant buffer: a default-usage GPU buffer with a CPU copy the
// engine writes between Lock and Unlock (which uploads it) and can read the
// GPU contents back into.
#pragma once

#include <cstdint>

#include "base/rxresult.h"
#include "gpu/gpu.h"
#include "renderer/rxrenderer.h"

class rxDeviceD3D11;

class rxConstantBuffer : public rxGpuObject {
 public:
  explicit rxConstantBuffer(rxDeviceD3D11* device);
  ~rxConstantBuffer() override;
  rxConstantBuffer(const rxConstantBuffer&) = delete;
  rxConstantBuffer& operator=(const rxConstantBuffer&) = delete;

  // Releases the buffer and the CPU copy; the object can be created again.
  void Release();
  // A buffer of max(size, 16) bytes; 0 or 0x80000000.
  rxResult Create(uint64_t size);
  // The CPU copy for writing (made on first use, as large as the GPU buffer);
  // null when it cannot be made.
  void* Lock();
  // Uploads the requested size of the CPU copy under the device lock.
  void Unlock();
  // The CPU copy filled with the GPU contents; null on failure.
  void* Readback();

  uint64_t Size() const { return size_; }
  uint32_t GpuSize() const { return gpuSize_; }
  bool Locked() const { return locked_; }
  // True once an unlock has uploaded data; until then binding it is skipped.
  bool HasData() const { return hasData_; }
  gpu::BufferHandle Buffer() const { return buffer_; }

 private:
  bool MakeCpuCopy();

  uint8_t state_ = 0;
  uint64_t size_ = 0;
  uint32_t lockMode_ = 0;
  bool locked_ = false;
  bool hasData_ = false;
  uint64_t pending_[3] = {};
  rxDeviceD3D11* device_;
  gpu::BufferHandle buffer_;
  uint32_t gpuSize_ = 0;
  uint8_t* cpu_ = nullptr;
};

// Binds a constant buffer for a stage selector (1 vertex, 2 pixel, 6 compute,
// 7 vertex and pixel). A buffer that exists but never received data is not
// bound; a null buffer unbinds the slot.
void rxBindConstantBuffer(rxDeviceD3D11* device, uint32_t stages, uint32_t slot, const rxConstantBuffer* buffer);
