#pragma once
// A stream over a caller's memory block. Writes never pass the capacity.

#include "zokxstream.h"

class zokxMemoryStream : public zokxStream {
 public:
  zokxMemoryStream(void* block, int32_t size);
  ~zokxMemoryStream() override;

  int32_t Close() override;
  int32_t ReadTo(zokxStream* target, int32_t count) override;
  int32_t Read(void* buffer, int32_t count) override;
  int32_t WriteFrom(zokxStream* source, int32_t count) override;
  int32_t Write(const void* buffer, int32_t count) override;
  int32_t GetLength() override { return length_; }
  int32_t SetLengthToPosition() override;
  int32_t Tell() override { return position_; }
  int32_t Seek(int32_t offset, int32_t origin) override;

  // When set, Close and the destructor release the block (zokxDelete).
  void SetOwnsBlock(bool owns) { ownsBlock_ = owns; }
  const uint8_t* Data() const { return block_; }

 private:
  void ReleaseBlock();

  uint8_t* block_;
  int32_t capacity_;
  int32_t length_;
  int32_t position_ = 0;
  bool ownsBlock_ = false;
  bool growable_ = false;
};
