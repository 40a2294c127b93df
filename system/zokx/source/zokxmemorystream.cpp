#include "zokxmemorystream.h"

#include <algorithm>
#include <cstring>

#include "memory/zokxmemory.h"

zokxMemoryStream::zokxMemoryStream(void* block, int32_t size)
    : block_(static_cast<uint8_t*>(block)), capacity_(std::max(size, 0)), length_(std::max(size, 0)) {
  (void)growable_;
}

zokxMemoryStream::~zokxMemoryStream() { ReleaseBlock(); }

void zokxMemoryStream::ReleaseBlock() {
  if (ownsBlock_ && block_) zokxDelete(block_);
  if (ownsBlock_) {
    block_ = nullptr;
    capacity_ = length_ = position_ = 0;
  }
}

int32_t zokxMemoryStream::Close() {
  ReleaseBlock();
  return 0;
}

int32_t zokxMemoryStream::Read(void* buffer, int32_t count) {
  const int32_t n = std::min(count, length_ - position_);
  if (n <= 0) return 0;
  std::memcpy(buffer, block_ + position_, static_cast<size_t>(n));
  position_ += n;
  return n;
}

int32_t zokxMemoryStream::Write(const void* buffer, int32_t count) {
  const int32_t n = std::min(count, capacity_ - position_);
  if (n <= 0) return 0;
  std::memcpy(block_ + position_, buffer, static_cast<size_t>(n));
  position_ += n;
  if (position_ > length_) length_ = position_;
  return n;
}

int32_t zokxMemoryStream::ReadTo(zokxStream* target, int32_t count) {
  const int32_t n = std::min(count, length_ - position_);
  if (!target || n <= 0) return 0;
  const int32_t taken = target->Write(block_ + position_, n);
  if (taken > 0) position_ += taken;
  return std::max(taken, 0);
}

int32_t zokxMemoryStream::WriteFrom(zokxStream* source, int32_t count) {
  const int32_t n = std::min(count, capacity_ - position_);
  if (!source || n <= 0) return 0;
  const int32_t got = source->Read(block_ + position_, n);
  if (got <= 0) return 0;
  position_ += got;
  if (position_ > length_) length_ = position_;
  return got;
}

int32_t zokxMemoryStream::SetLengthToPosition() {
  length_ = std::min(position_, capacity_);
  return length_;
}

int32_t zokxMemoryStream::Seek(int32_t offset, int32_t origin) {
  int64_t pos;
  if (origin == 1)
    pos = int64_t(position_) + offset;
  else if (origin == 2)
    pos = int64_t(length_) - offset;
  else
    pos = offset;
  // A position before the start would make every later copy read outside
  // the block: it stops at the start.
  if (pos < 0) pos = 0;
  position_ = static_cast<int32_t>(std::min<int64_t>(pos, INT32_MAX));
  if (position_ > length_) {
    SetLengthToPosition();
    position_ = length_;
  }
  return position_;
}
