// Device-side constant buffer: a default-usage GPU buffer with a CPU copy the
// engine writes between Lock and Unlock (which uploads it) and can read the
// GPU contents back into.
#pragma once

#include <cstdint>

#include "base/rxholder.h"
#include "base/rxresult.h"
#include "device/rxdrawtypes.h"
#include "gpu/gpu.h"

class rxCommandList;
class rxDevice;
class rxDeviceD3D11;

// The device buffer, the size, and whether data was uploaded are the
// device-side fields the device reads.
class rxConstantBuffer : public rxDeviceConstantBuffer {
 public:
  // The device defaults to the process's current device.
  explicit rxConstantBuffer(rxDeviceD3D11* device = nullptr);
  ~rxConstantBuffer() override;
  rxConstantBuffer(const rxConstantBuffer&) = delete;
  rxConstantBuffer& operator=(const rxConstantBuffer&) = delete;

  // Releases the buffer and the CPU copy; the object can be created again.
  void Release() override;
  // A buffer of max(size, 16) bytes; 0 or 0x80000000.
  rxResult Create(uint64_t size);
  // The CPU copy for writing (made on first use, as large as the GPU buffer);
  // null when it cannot be made.
  void* Lock();
  // Uploads the requested size of the CPU copy under the device lock.
  void Unlock();
  // The CPU copy filled with the GPU contents; null on failure.
  void* Readback();

  uint32_t GpuSize() const { return gpuSize_; }
  bool Locked() const { return locked_; }

 private:
  bool MakeCpuCopy();

  uint8_t state_ = 0;
  uint32_t lockMode_ = 0;
  bool locked_ = false;
  uint64_t pending_[3] = {};
  rxDeviceD3D11* device_;
  uint32_t gpuSize_ = 0;
  uint8_t* cpu_ = nullptr;
};

// The handle engine code holds: owns its rxConstantBuffer through a holder.
class rxConstantBufferHandle {
 public:
  rxConstantBufferHandle() = default;
  ~rxConstantBufferHandle() { Release(); }
  rxConstantBufferHandle(const rxConstantBufferHandle&) = delete;
  rxConstantBufferHandle& operator=(const rxConstantBufferHandle&) = delete;

  // 0x80000000 when the handle already holds a buffer, for a size of 1 or
  // less, or when creation fails (the handle then stays empty).
  rxResult Create(uint32_t size);
  // The buffer's CPU copy (also stored in *out when given).
  void* MapImmediate(void** out = nullptr);
  // size bytes of the list's memory; the unmap records an update command.
  void* MapDeferred(rxCommandList* list, uint64_t key);
  // Uploads (immediate) or records the whole size (deferred).
  void Unmap();
  // Deferred: records the first bytes (nothing for 0).
  void Unmap(uint32_t bytes);
  void Release();

  rxConstantBuffer* Buffer() const { return holder_ ? holder_->object : nullptr; }
  uint32_t Size() const { return size_; }
  bool Mapped() const { return mapped_; }

 private:
  uint32_t mapMode_ = 0;
  rxHolder<rxConstantBuffer>* holder_ = nullptr;
  uint32_t size_ = 0;
  bool mapped_ = false;
  rxCommandList* list_ = nullptr;
  uint64_t key_ = 0;
  void* payload_ = nullptr;
};

// Binds a constant buffer for a stage selector (1 vertex, 2 pixel, 6 compute,
// 7 vertex and pixel). A buffer that exists but never received data is not
// bound; a null buffer unbinds the slot.
void rxBindConstantBuffer(rxDevice* device, uint32_t stages, uint32_t slot, const rxConstantBuffer* buffer);
