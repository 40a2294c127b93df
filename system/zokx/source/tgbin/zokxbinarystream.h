#pragma once
// The buffered reader of container files. It reads from a block source: a
// memory area, or the port of a running load whose file is still arriving.
// Bytes come back exactly as stored.

#include <atomic>
#include <cstdint>

#include "std/zokxstlallocator.h"

class zokxCriticalSection;

// A source of blocks. The reader uses Open, Close, ReadBlock, GetSize and
// IsComplete; the writer side of a load uses the others.
class zokxBinStreamSource : public zokxStlAllocator {
 public:
  ~zokxBinStreamSource() override = default;
  virtual void Reserved0() {}
  // The block holding `position`: pointer to that byte and the bytes readable
  // from it. False when nothing is readable there (yet).
  virtual bool ReadBlock(uint32_t position, const uint8_t** data, uint32_t* length) = 0;
  virtual bool WriteBlock(uint32_t position, uint8_t** data, uint32_t* length) {
    (void)position;
    (void)data;
    (void)length;
    return false;
  }
  virtual uint32_t GetSize() = 0;
  virtual void ExtendSize(uint32_t size) { (void)size; }
  virtual void Open() {}
  virtual void Close() {}
  virtual void Reserved1() {}
  virtual void Reserved2() {}
  virtual void Reset(uint32_t size) { (void)size; }
  virtual void MarkComplete() {}
  virtual bool IsComplete() = 0;
  // The writer's wait for room: blocks until the reader has freed a block,
  // or until Wake.
  virtual void WaitForRoom() {}
  // Streaming sources: blocks until the writer publishes more bytes or the
  // completion, or until Wake. A source that never grows returns at once.
  virtual void WaitForData() {}
  // Ends a WaitForData in progress (or the next one) early.
  virtual void Wake() {}
};

// A complete source over a memory area.
class zokxBinStreamMemory : public zokxBinStreamSource {
 public:
  zokxBinStreamMemory(const void* data, uint32_t size) : data_(static_cast<const uint8_t*>(data)), size_(size) {}
  bool ReadBlock(uint32_t position, const uint8_t** data, uint32_t* length) override;
  uint32_t GetSize() override { return size_; }
  bool IsComplete() override { return true; }

 private:
  const uint8_t* data_;
  uint32_t size_;
};

class zokxBinaryStream {
 public:
  zokxBinaryStream() = default;

  void Attach(zokxBinStreamSource* source);
  void Close();
  // For streaming sources: the lock the writer holds while it publishes.
  // Reads then wait on the source for more bytes instead of ending short.
  void SetLock(zokxCriticalSection* lock) { lock_ = lock; }
  // Ends the read in progress; whoever cancels from another thread also
  // wakes the source (zokxBinStreamSource::Wake).
  void Cancel() { cancel_ = 1; }
  bool IsCancelled() const { return cancel_ == 1; }

  bool IsEnd();
  uint32_t Read(void* destination, uint32_t size);
  // The next `size` bytes where they lie in the source, when the source
  // holds them in one piece: the position moves past them. Null, with the
  // position unchanged, when they cross a block of the source or never
  // arrive (a short file, a cancelled read); Read then copies what is there.
  // The bytes stay valid as long as the source keeps them.
  const uint8_t* ReadInPlace(uint32_t size);
  uint16_t ReadU16();
  uint32_t ReadU32();
  uint32_t Seek(int32_t offset, int32_t origin);
  // n must be a power of two.
  void Align(uint32_t n);
  uint32_t Tell() const { return position_; }
  // A hint to the processor to fetch the byte `ahead` bytes on when it lies
  // in the block at hand; nothing is read.
  void Prefetch(uint32_t ahead) const {
    if (ahead < left_) __builtin_prefetch(block_ + ahead);
  }

 private:
  bool Refill();

  uint32_t position_ = 0;
  const uint8_t* block_ = nullptr;
  uint32_t left_ = 0;
  zokxBinStreamSource* source_ = nullptr;
  zokxCriticalSection* lock_ = nullptr;
  // Set by the load's read thread, read by the parser's thread.
  std::atomic<uint32_t> cancel_{0};
};
