#include "tgbin/zokxbinarystream.h"

#include <cstring>

#include "std/zokxthread.h"

bool zokxBinStreamMemory::ReadBlock(uint32_t position, const uint8_t** data, uint32_t* length) {
  if (position >= size_) return false;
  *data = data_ + position;
  *length = size_ - position;
  return true;
}

void zokxBinaryStream::Attach(zokxBinStreamSource* source) {
  source_ = source;
  block_ = nullptr;
  left_ = 0;
  if (source_) source_->Open();
}

void zokxBinaryStream::Close() {
  if (source_) source_->Close();
  position_ = 0;
  block_ = nullptr;
  left_ = 0;
  source_ = nullptr;
  lock_ = nullptr;
  cancel_ = 0;
}

bool zokxBinaryStream::IsEnd() { return source_ && position_ == source_->GetSize() && source_->IsComplete(); }

bool zokxBinaryStream::Refill() {
  block_ = nullptr;
  left_ = 0;
  const uint8_t* data = nullptr;
  uint32_t length = 0;
  if (!source_ || !source_->ReadBlock(position_, &data, &length) || length == 0) return false;
  block_ = data;
  left_ = length;
  return true;
}

uint32_t zokxBinaryStream::Read(void* destination, uint32_t size) {
  auto* out = static_cast<uint8_t*>(destination);
  uint32_t copied = 0;
  while (left_ < size - copied) {
    if (left_ > 0) {
      std::memcpy(out + copied, block_, left_);
      copied += left_;
      position_ += left_;
      block_ += left_;
      left_ = 0;
    }
    if (!lock_) {
      if (!Refill()) return copied;
      continue;
    }
    // The writer grows the source and marks it complete under this lock, so
    // completion is read in the same hold as the failed refill: read after
    // the unlock, it could include bytes that arrived after the refill looked,
    // and the read would end short of data that is there.
    lock_->Lock();
    const bool refilled = Refill();
    const bool complete = !refilled && source_->IsComplete();
    lock_->Unlock();
    if (cancel_.load() == 1) return 0;
    if (refilled) continue;
    // A complete source does not grow any more: what is missing will never
    // arrive, so the read ends with what it has.
    if (complete) return copied;
    // A publish between the look and this wait leaves the source's wake-up
    // set, so nothing is missed.
    source_->WaitForData();
  }
  const uint32_t rest = size - copied;
  if (rest > 0) std::memcpy(out + copied, block_, rest);
  position_ += rest;
  block_ += rest;
  left_ -= rest;
  return size;
}

const uint8_t* zokxBinaryStream::ReadInPlace(uint32_t size) {
  while (left_ < size) {
    if (!lock_) {
      if (!Refill() || left_ < size) return nullptr;
      break;
    }
    // As in Read: the refill and the completion are looked at in one hold
    // of the writer's lock.
    lock_->Lock();
    const bool refilled = Refill();
    const uint32_t published = source_->GetSize();
    const bool complete = source_->IsComplete();
    lock_->Unlock();
    if (cancel_.load() == 1) return nullptr;
    if (refilled && left_ >= size) break;
    // The block ends before what is published: the bytes are not in one
    // piece. A complete source will not grow any more.
    if ((refilled && uint64_t(position_) + left_ < published) || complete) return nullptr;
    source_->WaitForData();
  }
  const uint8_t* at = block_;
  position_ += size;
  block_ += size;
  left_ -= size;
  return at;
}

uint16_t zokxBinaryStream::ReadU16() {
  uint16_t v = 0;
  Read(&v, sizeof v);
  return v;
}

uint32_t zokxBinaryStream::ReadU32() {
  uint32_t v = 0;
  Read(&v, sizeof v);
  return v;
}

uint32_t zokxBinaryStream::Seek(int32_t offset, int32_t origin) {
  if (origin == 0) {
    position_ = offset < 0 ? 0u : static_cast<uint32_t>(offset);
  } else if (origin == 1) {
    int64_t p = int64_t(position_) + offset;
    if (p < 0) p = 0;
    if (p > 0xFFFFFFFFll) p = 0xFFFFFFFFll;
    position_ = static_cast<uint32_t>(p);
  } else if (origin == 2) {
    const uint32_t size = source_ ? source_->GetSize() : 0;
    const uint32_t off = static_cast<uint32_t>(offset);
    position_ = off > size ? 0 : size - off;
  }
  block_ = nullptr;
  left_ = 0;
  return position_;
}

void zokxBinaryStream::Align(uint32_t n) {
  if (n == 0) return;
  position_ = (position_ + n - 1) & ~(n - 1);
  block_ = nullptr;
  left_ = 0;
}
