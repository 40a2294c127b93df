#include "device/rxgpubuffer.h"

#include <cstring>

#include "base/rxholder.h"
#include "base/rxmemory.h"
#include "device/rxdevice.h"

gpu::Usage rxToDeviceUsage(uint32_t usage) {
  return usage == 3 || usage == 4 ? gpu::Usage::Dynamic : gpu::Usage::Default;
}

uint32_t rxToDeviceBind(uint32_t bind) {
  uint32_t out = 0;
  if (bind & (kRxBindStructuredWrite | kRxBindRawWrite))
    out = gpu::BindShaderResource | gpu::BindUnorderedAccess;
  else if (bind & (kRxBindShaderRead | kRxBindStructuredRead | kRxBindRawRead))
    out = gpu::BindShaderResource;
  if (bind & kRxBindVertex) out |= gpu::BindVertex;
  if (bind & kRxBindIndex) out |= gpu::BindIndex;
  return out;
}

gpu::BufferKind rxToBufferKind(uint32_t bind) {
  if (bind & (kRxBindStructuredRead | kRxBindStructuredWrite)) return gpu::BufferKind::Structured;
  if (bind & (kRxBindRawRead | kRxBindRawWrite)) return gpu::BufferKind::Raw;
  return gpu::BufferKind::Plain;
}

rxGpuBuffer::rxGpuBuffer(rxDeviceD3D11* device) : device_(device ? device : rxDeviceD3D11::Current()) {}

rxGpuBuffer::~rxGpuBuffer() { DropDeviceObjects(); }

void rxGpuBuffer::DropDeviceObjects() {
  gpu::Device* g = device_ ? device_->Gpu() : nullptr;
  if (g) {
    g->destroy(srv_);
    g->destroy(uav_);
    g->destroy(buffer_);
  }
  srv_ = {}, uav_ = {}, buffer_ = {};
  rxMemFree(cpu_);
  cpu_ = nullptr;
}

void rxGpuBuffer::Release() {
  DropDeviceObjects();
  size_ = 0;
  usage_ = 0;
  bind_ = 0;
  locked_ = false;
}

rxResult rxGpuBuffer::CreateStructured(const void* data, uint32_t elementSize, uint32_t count, uint32_t usage,
                                       uint32_t bind) {
  if (!(bind & (kRxBindStructuredRead | kRxBindStructuredWrite))) return kRxFail;
  uint64_t size = uint64_t(elementSize) * count;
  if (size == 0 || size > 0xFFFFFFFFu) return kRxFail;
  gpu::BufferDesc d;
  d.size = uint32_t(size);
  d.usage = rxToDeviceUsage(usage);
  d.bind = rxToDeviceBind(bind);
  d.kind = rxToBufferKind(bind);
  d.stride = elementSize;
  return CreateCommon(d, data, usage, bind);
}

rxResult rxGpuBuffer::Create(const void* data, uint32_t size, uint32_t usage, uint32_t bind) {
  if (bind & (kRxBindStructuredRead | kRxBindStructuredWrite)) return kRxFail;
  gpu::BufferDesc d;
  d.size = size;
  d.usage = rxToDeviceUsage(usage);
  d.bind = rxToDeviceBind(bind);
  d.kind = rxToBufferKind(bind);
  return CreateCommon(d, data, usage, bind);
}

rxResult rxGpuBuffer::CreateCommon(const gpu::BufferDesc& d, const void* data, uint32_t usage, uint32_t bind) {
  gpu::Device* g = device_ ? device_->Gpu() : nullptr;
  if (!g || d.size == 0) return kRxFail;
  Release();
  buffer_ = g->createBuffer(d, data);
  if (!buffer_) return kRxFail;
  // One view at most: a shader-readable view wins over a writable one.
  const bool raw = (bind & (kRxBindRawRead | kRxBindRawWrite)) != 0;
  gpu::ViewDesc v;
  v.buffer = buffer_;
  v.firstElement = 0;
  v.format = raw ? gpu::Format::R32U : gpu::Format::Unknown;
  v.elementCount = raw ? d.size / 4 : (d.stride ? d.size / d.stride : 0);
  bool ok = true;
  if (bind & (kRxBindStructuredRead | kRxBindRawRead)) {
    v.kind = gpu::ViewKind::ShaderResource;
    srv_ = g->createView(v);
    ok = bool(srv_);
  } else if (bind & (kRxBindStructuredWrite | kRxBindRawWrite)) {
    v.kind = gpu::ViewKind::UnorderedAccess;
    uav_ = g->createView(v);
    ok = bool(uav_);
  }
  if (!ok) {
    Release();
    return kRxFail;
  }
  usage_ = usage;
  bind_ = bind;
  size_ = d.size;
  return kRxOk;
}

bool rxGpuBuffer::MakeCpuCopy() {
  if (cpu_) return true;
  if (!buffer_ || size_ == 0) return false;
  cpu_ = static_cast<uint8_t*>(rxMemAlloc(size_, 16));
  if (!cpu_) return false;
  std::memset(cpu_, 0, size_);
  return true;
}

void* rxGpuBuffer::Lock() {
  lockMode_ = 0;
  locked_ = true;
  return MakeCpuCopy() ? cpu_ : nullptr;
}

void rxGpuBuffer::Unlock() {
  if (cpu_ && device_) {
    rxDeviceLock lock;
    device_->UpdateBuffer(this, cpu_, size_);
  }
  if (lockMode_ == 1) std::memset(deferredLock_, 0, sizeof deferredLock_);
  locked_ = false;
}

void* rxGpuBuffer::Readback() {
  if (!MakeCpuCopy() || !device_) return nullptr;
  rxResult r;
  {
    rxDeviceLock lock;
    r = device_->ReadBack(buffer_, cpu_, size_);
  }
  return rxSucceeded(r) ? cpu_ : nullptr;
}

void rxGpuBuffer::CopyFrom(const rxGpuBuffer& other) {
  if (!device_ || !buffer_ || !other.buffer_) return;
  rxDeviceLock lock;
  device_->CopyBuffer(buffer_, other.buffer_);
}
