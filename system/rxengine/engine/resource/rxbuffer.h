// Buffer handles: a handle owns its rxGpuBuffer through a holder and turns
// CPU writes into uploads, either at once (immediate mapping) or as an
// UpdateBuffer command recorded into a command list (deferred mapping).
#pragma once

#include <cstdint>
#include <vector>

#include "base/rxholder.h"
#include "base/rxresult.h"
#include "command/rxdrawcommand.h"
#include "device/rxgpubuffer.h"

class rxCommandList;
class rxVertexLayout;
class rxVertexStream;

class rxBuffer {
 public:
  // What an unmap hands to OnUnmap: the mode (0 immediate, 1 deferred) and,
  // for a deferred mapping, the payload the caller wrote.
  struct Mapping {
    uint32_t mode = 0;
    void* payload = nullptr;
  };

  rxBuffer() = default;
  virtual ~rxBuffer();
  rxBuffer(const rxBuffer&) = delete;
  rxBuffer& operator=(const rxBuffer&) = delete;

  // As many bytes as the buffer holds from the list's memory; null (and no
  // bytes taken) without a GPU buffer.
  virtual void* MapDeferred(rxCommandList* list, uint64_t key);
  // The GPU buffer's CPU copy; also stored in *out when given.
  virtual void* MapImmediate(void** out);
  // Uploads the bytes written (nothing for 0): at once in immediate mode, as
  // an UpdateBuffer command under the remembered key in deferred mode.
  virtual void Unmap(uint32_t bytes);
  virtual void UnmapAll();
  // Class hook run before an unmap uploads.
  virtual void OnUnmap(const Mapping& mapping, uint32_t bytes);

  // 0x80000000 when the handle already holds a buffer or creation fails.
  rxResult CreateStructured(const void* data, uint32_t elementSize, uint32_t count, uint32_t usage, uint32_t bind);
  rxResult Create(const void* data, uint32_t size, uint32_t usage, uint32_t bind);
  void ReleaseBuffer();

  rxGpuBuffer* GpuBuffer() const { return holder_ ? holder_->object : nullptr; }
  uint32_t ByteSize() const { return GpuBuffer() ? GpuBuffer()->ByteSize() : 0; }
  bool Mapped() const { return mapped_; }
  uint32_t MapMode() const { return mapMode_; }

 protected:
  rxHolder<rxGpuBuffer>* holder_ = nullptr;
  uint32_t mapMode_ = 0;
  bool mapped_ = false;
  rxCommandList* list_ = nullptr;
  uint64_t key_ = 0;
  void* payload_ = nullptr;
};

// Per-frame vertex and index data of the render bridge's rings, with the
// stream records that name ranges of it.
class rxDynamicBuffer : public rxBuffer {
 public:
  static constexpr uint32_t kInitialStreams = 1024;
  // blockSize: block size of the allocator for the stream records' tables
  // (rounded up to 16).
  explicit rxDynamicBuffer(uint32_t blockSize = 256);
  ~rxDynamicBuffer() override;

  // A buffer of size zero bytes. 0 or 0x80000000.
  rxResult Create(uint32_t size, uint32_t usage, uint32_t bind, bool keepCpuCopy);
  void OnUnmap(const Mapping& mapping, uint32_t bytes) override;

  // Appends a stream record made in this buffer's allocator, growing the
  // array by doubling; returns its index.
  uint32_t AppendStream(rxVertexStream* record);
  // A stream record for vertex data over a layout, or for index data (code
  // 0 16-bit, 1 32-bit indices); its index, or 0xFFFFFFFF when the record
  // cannot be made (defined with the stream records).
  uint32_t AddStream(const rxVertexLayout& layout, uint32_t rangeLength, uint32_t baseOffset);
  uint32_t AddStream(uint32_t indexFormatCode, uint32_t rangeLength, uint32_t baseOffset);
  rxVertexStream* GetStream(uint32_t index) const { return index < streams_.size() ? streams_[index] : nullptr; }
  uint32_t StreamCount() const { return uint32_t(streams_.size()); }
  size_t StreamCapacity() const { return streams_.capacity(); }
  // Memory for stream records and their tables; freed all at once by
  // ClearStreams.
  rxCommandAllocator& Allocator() { return allocator_; }
  void ClearStreams();
  uint8_t* CpuCopy() const { return cpu_; }

 private:
  rxCommandAllocator allocator_;
  std::vector<rxVertexStream*> streams_;
  uint8_t* cpu_ = nullptr;
};
