#include "renderbridge/zorxarchive.h"

#include <cstring>

uint8_t* zorxArchiveStream::Take(size_t n) {
  if (failed || Remaining() < n) {
    failed = true;
    return nullptr;
  }
  uint8_t* at = cursor;
  cursor += n;
  return at;
}

size_t zorxReverseCopy(void* destination, const void* source, size_t n) {
  auto* d = static_cast<uint8_t*>(destination);
  const auto* s = static_cast<const uint8_t*>(source);
  for (size_t i = 0; i < n; ++i) d[n - 1 - i] = s[i];
  return n;
}

namespace {

// Copies an n-byte value from the object to the stream, reversed with swap.
void PutScalar(zorxArchiveStream& s, const void* value, size_t n) {
  uint8_t* at = s.Take(n);
  if (!at) return;
  if (s.swap)
    zorxReverseCopy(at, value, n);
  else
    std::memcpy(at, value, n);
}

void GetScalar(zorxArchiveStream& s, void* value, size_t n) {
  const uint8_t* at = s.Take(n);
  if (!at) return;
  if (s.swap)
    zorxReverseCopy(value, at, n);
  else
    std::memcpy(value, at, n);
}

}  // namespace

void zorxArchive::Fail() {
  if (stream_) stream_->failed = true;
}

zorxArchive& zorxArchive::operator<<(const zorxSerialField& field) {
  switch (mode_) {
    case kMeasure: *counter_ += field.Size(); break;
    case kWrite:
      if (!stream_->failed) field.WriteTo(*stream_);
      break;
    case kRead:
      if (!stream_->failed) field.ReadFrom(*stream_);
      break;
  }
  return *this;
}

void zorxSerialU8::WriteTo(zorxArchiveStream& s) const {
  if (uint8_t* at = s.Take(1)) *at = *value_;
}
void zorxSerialU8::ReadFrom(zorxArchiveStream& s) const {
  if (const uint8_t* at = s.Take(1)) *value_ = *at;
}
void zorxSerialU16::WriteTo(zorxArchiveStream& s) const { PutScalar(s, value_, 2); }
void zorxSerialU16::ReadFrom(zorxArchiveStream& s) const { GetScalar(s, value_, 2); }
void zorxSerialU32::WriteTo(zorxArchiveStream& s) const { PutScalar(s, value_, 4); }
void zorxSerialU32::ReadFrom(zorxArchiveStream& s) const { GetScalar(s, value_, 4); }

void zorxSerialChars::WriteTo(zorxArchiveStream& s) const {
  if (uint8_t* at = s.Take(count_)) std::memcpy(at, chars_, count_);
}
void zorxSerialChars::ReadFrom(zorxArchiveStream& s) const {
  if (const uint8_t* at = s.Take(count_)) std::memcpy(chars_, at, count_);
}

void zorxSerialBlock::WriteTo(zorxArchiveStream& s) const {
  if (length_ > s.Remaining()) {
    s.failed = true;
    return;
  }
  uint8_t* at = s.Take(static_cast<size_t>(length_));
  if (at && data_) std::memcpy(at, data_, static_cast<size_t>(length_));
}
void zorxSerialBlock::ReadFrom(zorxArchiveStream& s) const {
  if (length_ > s.Remaining() || (length_ && !data_)) {
    s.failed = true;
    return;
  }
  const uint8_t* at = s.Take(static_cast<size_t>(length_));
  if (at && length_) std::memcpy(data_, at, static_cast<size_t>(length_));
}

void zorxSerialPad::WriteTo(zorxArchiveStream& s) const { s.Take(count_); }
void zorxSerialPad::ReadFrom(zorxArchiveStream& s) const { s.Take(count_); }

// Serialize changes nothing in measuring and writing mode; the casts let the
// one description serve all three archives.
uint64_t zorxSerializable::Size() const {
  uint64_t counter = 0;
  zorxArchive archive(&counter);
  const_cast<zorxSerializable*>(this)->Serialize(archive);
  return counter;
}

void zorxSerializable::WriteTo(zorxArchiveStream& stream) const {
  zorxArchive archive(zorxArchive::kWrite, &stream);
  const_cast<zorxSerializable*>(this)->Serialize(archive);
}

void zorxSerializable::ReadFrom(zorxArchiveStream& stream) const {
  zorxArchive archive(zorxArchive::kRead, &stream);
  const_cast<zorxSerializable*>(this)->Serialize(archive);
}

bool zorxSerializable::Load(zorxSerializable& object, const void* bytes, size_t size, int swap) {
  if (!bytes && size) return false;
  auto* start = const_cast<uint8_t*>(static_cast<const uint8_t*>(bytes));
  zorxArchiveStream s{start, start + size, swap, false};
  object.ReadFrom(s);
  return !s.failed;
}

bool zorxSerializable::Store(const zorxSerializable& object, void* bytes, size_t size, int swap) {
  if (!bytes && size) return false;
  auto* start = static_cast<uint8_t*>(bytes);
  zorxArchiveStream s{start, start + size, swap, false};
  object.WriteTo(s);
  return !s.failed;
}
