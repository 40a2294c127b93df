#include "resource/rxconstantbuffer.h"

#include <algorithm>
#include <cstring>

#include "base/rxholder.h"
#include "base/rxmemory.h"
#include "command/rxenginecommands.h"
#include "device/rxdevice.h"

rxConstantBuffer::rxConstantBuffer(rxDeviceD3D11* device) : device_(device ? device : rxDeviceD3D11::Current()) {}

rxConstantBuffer::~rxConstantBuffer() { Release(); }

void rxConstantBuffer::Release() {
  if (buffer_ && device_ && device_->Gpu()) device_->Gpu()->destroy(buffer_);
  buffer_ = {};
  gpuSize_ = 0;
  rxMemFree(cpu_);
  cpu_ = nullptr;
  state_ = 0;
  hasData_ = false;
  locked_ = false;
}

rxResult rxConstantBuffer::Create(uint64_t size) {
  gpu::Device* gpu = device_ ? device_->Gpu() : nullptr;
  if (!gpu || size > 0xFFFFFFF0u) return kRxFail;
  gpu::BufferDesc d;
  // Constant buffers are made in whole 16-byte registers.
  d.size = uint32_t(std::max<uint64_t>(size, 16) + 15) & ~15u;
  d.usage = gpu::Usage::Default;
  d.bind = gpu::BindConstant;
  gpu::BufferHandle b = gpu->createBuffer(d);
  if (!b) return kRxFail;
  Release();
  buffer_ = b;
  gpuSize_ = d.size;
  size_ = size;
  return kRxOk;
}

bool rxConstantBuffer::MakeCpuCopy() {
  if (cpu_) return true;
  if (!buffer_) return false;
  cpu_ = static_cast<uint8_t*>(rxMemAlloc(gpuSize_, 16));
  if (!cpu_) return false;
  std::memset(cpu_, 0, gpuSize_);
  return true;
}

void* rxConstantBuffer::Lock() {
  lockMode_ = 0;
  locked_ = true;
  if (!MakeCpuCopy()) return nullptr;
  return cpu_;
}

void rxConstantBuffer::Unlock() {
  if (cpu_ && buffer_ && device_ && device_->Gpu()) {
    {
      rxDeviceLock lock;
      device_->UpdateConstantBuffer(this, cpu_);
    }
    hasData_ = true;
  }
  if (lockMode_ == 1) std::memset(pending_, 0, sizeof pending_);
  locked_ = false;
}

void* rxConstantBuffer::Readback() {
  if (!MakeCpuCopy() || !device_) return nullptr;
  rxResult r;
  {
    rxDeviceLock lock;
    r = device_->ReadBack(buffer_, cpu_, uint32_t(size_));
  }
  return rxSucceeded(r) ? cpu_ : nullptr;
}

void rxBindConstantBuffer(rxDevice* device, uint32_t stages, uint32_t slot, const rxConstantBuffer* buffer) {
  if (!device) return;
  if (buffer && !buffer->HasData()) return;
  device->BindConstantBuffer(stages, slot, buffer);
}

// ---- rxConstantBufferHandle ----------------------------------------------------

rxResult rxConstantBufferHandle::Create(uint32_t size) {
  if (holder_ || size <= 1) return kRxFail;
  holder_ = new rxHolder<rxConstantBuffer>;
  holder_->object = new rxConstantBuffer();
  if (rxFailed(holder_->object->Create(size))) {
    rxReleaseHolder(holder_);
    return kRxFail;
  }
  size_ = size;
  return kRxOk;
}

void* rxConstantBufferHandle::MapImmediate(void** out) {
  mapMode_ = 0;
  mapped_ = true;
  void* p = Buffer() ? Buffer()->Lock() : nullptr;
  if (out) *out = p;
  return p;
}

void* rxConstantBufferHandle::MapDeferred(rxCommandList* list, uint64_t key) {
  void* p = list && Buffer() ? list->Alloc(size_) : nullptr;
  list_ = list;
  key_ = key;
  payload_ = p;
  mapMode_ = 1;
  mapped_ = true;
  return p;
}

void rxConstantBufferHandle::Unmap() { Unmap(size_); }

void rxConstantBufferHandle::Unmap(uint32_t bytes) {
  if (mapMode_ == 0) {
    if (Buffer()) Buffer()->Unlock();
  } else {
    // Never more than the payload holds.
    bytes = std::min(bytes, size_);
    if (bytes && list_ && payload_ && Buffer()) {
      if (auto* c = list_->New<rxDrawCommand_UpdateConstantBuffer>(key_)) {
        c->data = payload_;
        c->bytes = bytes;
        c->buffer = Buffer();
      }
    }
    list_ = nullptr;
    key_ = 0;
    payload_ = nullptr;
  }
  mapped_ = false;
}

void rxConstantBufferHandle::Release() {
  size_ = 0;
  rxReleaseHolder(holder_);
}
