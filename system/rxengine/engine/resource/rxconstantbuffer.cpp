#include "resource/rxconstantbuffer.h"

#include <algorithm>
#include <cstring>

#include "base/rxmemory.h"
#include "device/rxdevice.h"

namespace {
void LockDevice() {
  if (rxRenderer* r = rxRenderer::Get()) r->LockDevice();
}
void UnlockDevice() {
  if (rxRenderer* r = rxRenderer::Get()) r->UnlockDevice();
}
}  // namespace

rxConstantBuffer::rxConstantBuffer(rxDeviceD3D11* device) : device_(device) {}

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
    LockDevice();
    device_->Gpu()->updateBuffer(buffer_, 0, cpu_, uint32_t(size_));
    UnlockDevice();
    hasData_ = true;
  }
  if (lockMode_ == 1) std::memset(pending_, 0, sizeof pending_);
  locked_ = false;
}

void* rxConstantBuffer::Readback() {
  if (!MakeCpuCopy() || !device_) return nullptr;
  LockDevice();
  rxResult r = device_->ReadBack(buffer_, cpu_, uint32_t(size_));
  UnlockDevice();
  return rxSucceeded(r) ? cpu_ : nullptr;
}

void rxBindConstantBuffer(rxDeviceD3D11* device, uint32_t stages, uint32_t slot, const rxConstantBuffer* buffer) {
  gpu::Device* gpu = device ? device->Gpu() : nullptr;
  if (!gpu) return;
  if (buffer && !buffer->HasData()) return;
  gpu::BufferHandle h = buffer ? buffer->Buffer() : gpu::BufferHandle{};
  if (stages == 1 || stages == 7) gpu->setConstantBuffer(gpu::Stage::Vertex, slot, h);
  if (stages == 2 || stages == 7) gpu->setConstantBuffer(gpu::Stage::Pixel, slot, h);
  if (stages == 6) gpu->setConstantBuffer(gpu::Stage::Compute, slot, h);
}
