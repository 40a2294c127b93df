#include "resource/rxbuffer.h"

#include <algorithm>
#include <cstring>

#include "base/rxmemory.h"
#include "command/rxenginecommands.h"

// ---- rxBuffer ----------------------------------------------------------------

rxBuffer::~rxBuffer() { ReleaseBuffer(); }

void* rxBuffer::MapDeferred(rxCommandList* list, uint64_t key) {
  rxGpuBuffer* b = GpuBuffer();
  void* p = b && list ? list->Alloc(b->ByteSize()) : nullptr;
  list_ = list;
  key_ = key;
  payload_ = p;
  mapMode_ = 1;
  mapped_ = true;
  return p;
}

void* rxBuffer::MapImmediate(void** out) {
  mapMode_ = 0;
  mapped_ = true;
  rxGpuBuffer* b = GpuBuffer();
  void* p = b ? b->Lock() : nullptr;
  if (out) *out = p;
  return p;
}

void rxBuffer::Unmap(uint32_t bytes) {
  if (bytes == 0) return;
  rxGpuBuffer* b = GpuBuffer();
  // Never more than the buffer (and its deferred payload) holds.
  if (b) bytes = std::min(bytes, b->ByteSize());
  Mapping m;
  m.mode = mapMode_;
  m.payload = mapMode_ == 1 ? payload_ : nullptr;
  OnUnmap(m, bytes);
  if (mapMode_ == 0) {
    if (b) b->Unlock();
  } else {
    if (b && list_ && payload_) {
      if (auto* c = list_->New<rxDrawCommand_UpdateBuffer>(key_)) {
        c->data = payload_;
        c->bytes = bytes;
        c->buffer = b;
      }
    }
    list_ = nullptr;
    key_ = 0;
    payload_ = nullptr;
  }
  mapped_ = false;
}

void rxBuffer::UnmapAll() { Unmap(ByteSize()); }

void rxBuffer::OnUnmap(const Mapping&, uint32_t) {}

rxResult rxBuffer::CreateStructured(const void* data, uint32_t elementSize, uint32_t count, uint32_t usage,
                                    uint32_t bind) {
  if (holder_) return kRxFail;
  holder_ = new rxHolder<rxGpuBuffer>;
  holder_->object = new rxGpuBuffer();
  if (rxFailed(holder_->object->CreateStructured(data, elementSize, count, usage, bind))) {
    rxReleaseHolder(holder_);
    return kRxFail;
  }
  return kRxOk;
}

rxResult rxBuffer::Create(const void* data, uint32_t size, uint32_t usage, uint32_t bind) {
  if (holder_) return kRxFail;
  holder_ = new rxHolder<rxGpuBuffer>;
  holder_->object = new rxGpuBuffer();
  if (rxFailed(holder_->object->Create(data, size, usage, bind))) {
    rxReleaseHolder(holder_);
    return kRxFail;
  }
  return kRxOk;
}

void rxBuffer::ReleaseBuffer() { rxReleaseHolder(holder_); }

// ---- rxDynamicBuffer ---------------------------------------------------------

rxDynamicBuffer::rxDynamicBuffer(uint32_t blockSize) : allocator_((blockSize + 15) & ~15u, 16) {
  streams_.reserve(kInitialStreams);
}

rxDynamicBuffer::~rxDynamicBuffer() {
  ClearStreams();
  rxMemFree(cpu_);
}

rxResult rxDynamicBuffer::Create(uint32_t size, uint32_t usage, uint32_t bind, bool keepCpuCopy) {
  if (size == 0) return kRxFail;
  std::vector<uint8_t> zeros(size, 0);
  rxResult r = rxBuffer::Create(zeros.data(), size, usage, bind);
  if (rxFailed(r)) return r;
  if (keepCpuCopy) {
    rxMemFree(cpu_);
    cpu_ = static_cast<uint8_t*>(rxMemAlloc(size, 16));
    if (cpu_) std::memset(cpu_, 0, size);
  }
  return kRxOk;
}

void rxDynamicBuffer::OnUnmap(const Mapping&, uint32_t) {}

uint32_t rxDynamicBuffer::AppendStream(rxVertexStream* record) {
  if (streams_.size() == streams_.capacity())
    streams_.reserve(std::max<size_t>(streams_.capacity() * 2, std::max<size_t>(1, streams_.size() + 1)));
  streams_.push_back(record);
  return uint32_t(streams_.size() - 1);
}

void rxDynamicBuffer::ClearStreams() {
  streams_.clear();
  allocator_.Rewind();
}
