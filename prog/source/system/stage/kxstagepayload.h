#pragma once
// Bounded reading of the stage tables' little-endian payloads (the stage
// information and the gimmick damage table): every read and every resolved
// offset is checked against [base, base + size), and nothing is written.
// Offsets are signed 64-bit values counted from the offset field's own
// position.

#include <cstdint>
#include <cstring>

class kxStagePayload {
 public:
  kxStagePayload(const uint8_t* base, int64_t size) : base_(base), size_(size) {}

  bool Contains(int64_t at, int64_t bytes) const { return at >= 0 && bytes >= 0 && at <= size_ - bytes; }

  uint32_t U32(int64_t at) const {
    const uint8_t* p = base_ + at;
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
  }
  int32_t I32(int64_t at) const { return static_cast<int32_t>(U32(at)); }
  float F32(int64_t at) const {
    const uint32_t w = U32(at);
    float f;
    std::memcpy(&f, &w, sizeof f);
    return f;
  }
  int64_t I64(int64_t at) const {
    return static_cast<int64_t>(static_cast<uint64_t>(U32(at)) | uint64_t{U32(at + 4)} << 32);
  }

  // The position an offset field at `field` points to (field + its value),
  // or -1 when the field itself or the target lies outside.
  int64_t Resolve(int64_t field) const {
    if (!Contains(field, 8)) return -1;
    const int64_t offset = I64(field);
    // The sum cannot overflow once both lie in the checked ranges.
    if (offset < -field || offset > size_ - field) return -1;
    return field + offset;
  }

  // The zero-terminated string at the target of the offset field; null
  // when the target or its terminator lies outside.
  const char* FindString(int64_t field) const {
    const int64_t at = Resolve(field);
    if (at < 0) return nullptr;
    for (int64_t i = at; i < size_; ++i)
      if (base_[i] == 0) return reinterpret_cast<const char*>(base_ + at);
    return nullptr;
  }
  // The same, "" where FindString has none.
  const char* String(int64_t field) const {
    const char* s = FindString(field);
    return s != nullptr ? s : "";
  }

  // The position of an array of `count` entries of `stride` bytes at the
  // target of the offset field, or -1 when any of it lies outside.
  int64_t Array(int64_t field, int32_t count, int64_t stride) const {
    const int64_t at = Resolve(field);
    if (at < 0 || count < 0) return -1;
    return Contains(at, stride * count) ? at : -1;
  }

 private:
  const uint8_t* base_;
  int64_t size_;
};
