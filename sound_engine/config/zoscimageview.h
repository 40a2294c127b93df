// Bounded reads of a configuration or bank image: every offset, count and
// size of a file is checked against the image before anything is read, so a
// damaged file is refused instead of read past its end. Offsets are carried
// as 64-bit values so that sums of file words cannot wrap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/zoscresult.h"

// Result codes of the readers.
constexpr zoscResult kZoscReaderFailed = 0x80000000;       // a properties string is missing
constexpr zoscResult kZoscReaderBadBlock = 0x80000002;     // unknown sub-chunk of an external data block
constexpr zoscResult kZoscReaderUnsupported = 0x80000013;  // the reader does not offer the operation
constexpr zoscResult kZoscReaderBadFile = 0x80000015;      // wrong magic, or a damaged configuration
constexpr zoscResult kZoscReaderShortData = 0x80000017;    // a bank shorter than what it describes
constexpr zoscResult kZoscReaderBadVersion = 0x80000018;

// Names compare over at most this many bytes.
constexpr uint32_t kZoscReaderNameBytes = 31;

class zoscImageView {
 public:
  zoscImageView() = default;
  zoscImageView(const void* data, uint32_t size) : data_(static_cast<const uint8_t*>(data)), size_(size) {}

  const uint8_t* Data() const { return data_; }
  uint32_t Size() const { return size_; }
  bool Empty() const { return data_ == nullptr; }

  // Whether `bytes` bytes starting at `offset` lie inside the image.
  bool Fits(uint64_t offset, uint64_t bytes) const {
    return data_ != nullptr && offset <= size_ && bytes <= size_ - offset;
  }
  // Whether `count` items of `itemBytes` bytes from `offset` lie inside.
  bool FitsArray(uint64_t offset, uint64_t count, uint64_t itemBytes) const {
    if (itemBytes != 0 && count > (uint64_t{size_} + 1) / itemBytes) return false;
    return Fits(offset, count * itemBytes);
  }
  // The little-endian word at `offset`; 0 when it does not fit (callers check
  // first where the answer matters).
  uint32_t U32(uint64_t offset) const {
    if (!Fits(offset, 4)) return 0;
    const uint8_t* p = data_ + offset;
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
  }
  int32_t I32(uint64_t offset) const { return static_cast<int32_t>(U32(offset)); }
  float F32(uint64_t offset) const {
    const uint32_t word = U32(offset);
    float value;
    std::memcpy(&value, &word, 4);
    return value;
  }
  uint8_t U8(uint64_t offset) const { return Fits(offset, 1) ? data_[offset] : 0; }
  // A zero-terminated name at `offset`: its pointer when a zero byte follows
  // it inside the image, else null.
  const char* CName(uint64_t offset) const {
    if (!Fits(offset, 1)) return nullptr;
    const void* end = std::memchr(data_ + offset, 0, size_ - offset);
    return end == nullptr ? nullptr : reinterpret_cast<const char*>(data_ + offset);
  }
  // Whether the name at `offset` equals `name` over the compared bytes; the
  // image end counts as the end of the stored name.
  bool NameEquals(uint64_t offset, const char* name) const {
    if (!Fits(offset, 0) || name == nullptr) return false;
    for (uint32_t i = 0; i < kZoscReaderNameBytes; ++i) {
      const char stored = offset + i < size_ ? static_cast<char>(data_[offset + i]) : '\0';
      if (stored != name[i]) return false;
      if (stored == '\0') return true;
    }
    return true;
  }

 private:
  const uint8_t* data_ = nullptr;
  uint32_t size_ = 0;
};

// A masked record's fields: `field(bit, offset)` answers the byte size of the
// field of a set bit at `offset` (0 for a bit the record does not list), or
// a negative value when the field is damaged. Each field must fit the image.
// Returns the offset after the last field, or -1 for a damaged record.
template <typename Field>
int64_t zoscWalkMaskedFields(const zoscImageView& image, uint64_t offset, uint32_t mask, Field&& field) {
  for (uint32_t bit = 0; bit < 32; ++bit) {
    if ((mask & (1u << bit)) == 0) continue;
    const int64_t bytes = field(bit, offset);
    if (bytes < 0 || !image.Fits(offset, static_cast<uint64_t>(bytes))) return -1;
    offset += static_cast<uint64_t>(bytes);
  }
  return static_cast<int64_t>(offset);
}

// The byte size of a short string field (length byte, text, zero padding to
// the next 4-byte boundary) at `offset`, or -1 when it does not fit or its
// text has no terminating zero inside the image.
inline int64_t zoscShortStringBytes(const zoscImageView& image, uint64_t offset) {
  if (!image.Fits(offset, 1)) return -1;
  const uint64_t bytes = (uint64_t{image.U8(offset)} + 4) & ~uint64_t{3};
  if (!image.Fits(offset, bytes) || image.CName(offset + 1) == nullptr) return -1;
  return static_cast<int64_t>(bytes);
}

// Space for a descriptor and its arrays, laid out in one allocation: the
// first pass adds up the parts, the second hands out their places.
class zoscDescLayout {
 public:
  explicit zoscDescLayout(size_t head) : used_(Align(head)) {}
  size_t Add(size_t bytes) {
    const size_t at = used_;
    used_ = Align(used_ + bytes);
    return at;
  }
  size_t Size() const { return used_; }

 private:
  static size_t Align(size_t n) { return (n + 7) & ~size_t{7}; }
  size_t used_;
};
