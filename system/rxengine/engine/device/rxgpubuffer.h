// A device buffer with its views and an optional CPU copy, and the engine's
// usage codes and bind flags.
//
// Usage codes: 3 and 4 dynamic (CPU-written), anything else default. Codes 1
// and 2 are updated as sub-resources, 3 and 4 by a discarding write; other
// codes cannot be updated.
// Bind flags: 0x01 vertex, 0x02 index, 0x04 shader-readable, 0x08 structured
// shader-readable, 0x10 structured shader-writable, 0x20 raw shader-readable,
// 0x40 raw shader-writable.
#pragma once

#include <cstdint>

#include "base/rxgpuobject.h"
#include "base/rxresult.h"
#include "gpu/gpu.h"

class rxDeviceD3D11;

enum : uint32_t {
  kRxBindVertex = 0x01,
  kRxBindIndex = 0x02,
  kRxBindShaderRead = 0x04,
  kRxBindStructuredRead = 0x08,
  kRxBindStructuredWrite = 0x10,
  kRxBindRawRead = 0x20,
  kRxBindRawWrite = 0x40,
};

gpu::Usage rxToDeviceUsage(uint32_t usage);
uint32_t rxToDeviceBind(uint32_t bind);
gpu::BufferKind rxToBufferKind(uint32_t bind);

class rxGpuBuffer : public rxGpuObject {
 public:
  // The device defaults to the process's current device.
  explicit rxGpuBuffer(rxDeviceD3D11* device = nullptr);
  ~rxGpuBuffer() override;
  rxGpuBuffer(const rxGpuBuffer&) = delete;
  rxGpuBuffer& operator=(const rxGpuBuffer&) = delete;

  // Drops the device objects and the CPU copy; size and flags become 0.
  void Release() override;
  // A structured buffer (bind flag 0x08 or 0x10 required): byte size =
  // element size x count. 0 or 0x80000000.
  virtual rxResult CreateStructured(const void* data, uint32_t elementSize, uint32_t count, uint32_t usage,
                                    uint32_t bind);
  // A plain or raw buffer (bind flags 0x08 and 0x10 refused). 0 or 0x80000000.
  virtual rxResult Create(const void* data, uint32_t size, uint32_t usage, uint32_t bind);
  // The CPU copy for writing (made on first use); null when it cannot be made.
  virtual void* Lock();
  // Uploads the CPU copy under the device lock.
  virtual void Unlock();
  // The CPU copy filled with the buffer's contents; null on failure.
  virtual void* Readback();
  virtual void CopyFrom(const rxGpuBuffer& other);

  rxDeviceD3D11* Device() const { return device_; }
  gpu::BufferHandle Buffer() const { return buffer_; }
  gpu::ViewHandle ShaderView() const { return srv_; }
  gpu::ViewHandle UnorderedView() const { return uav_; }
  uint32_t Usage() const { return usage_; }
  uint32_t BindFlags() const { return bind_; }
  uint32_t ByteSize() const { return size_; }
  bool Locked() const { return locked_; }
  // The CPU copy (null until the first Lock or Readback).
  uint8_t* CpuCopy() const { return cpu_; }

 private:
  rxResult CreateCommon(const gpu::BufferDesc& desc, const void* data, uint32_t usage, uint32_t bind);
  bool MakeCpuCopy();
  void DropDeviceObjects();

  rxDeviceD3D11* device_;
  uint32_t usage_ = 0, bind_ = 0, size_ = 0;
  gpu::BufferHandle buffer_;
  gpu::ViewHandle srv_, uav_;
  uint8_t* cpu_ = nullptr;
  uint32_t lockMode_ = 0;
  bool locked_ = false;
  uint64_t deferredLock_[3] = {};
};
