#pragma once
// Bounded reading of the named-row parameter tables (player colours, the
// arcade tables): a payload of {unused u32, u32 row count, u64 offset of the
// first row counted from its own field}, rows back to back, each starting
// with a u64 offset of its zero-terminated name counted from the row's first
// byte (0 = empty name). Payloads are little-endian.
//
// Only whole rows inside the payload are visited (a truncated payload keeps
// the rows before the cut), and a row whose name does not lie wholly inside
// the payload, terminator included, is skipped.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace kxNamedRowTable {

constexpr size_t kHeaderSize = 16;

inline uint32_t ReadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
inline int32_t ReadI32(const uint8_t* p) { return static_cast<int32_t>(ReadU32(p)); }
inline uint64_t ReadU64(const uint8_t* p) {
  return static_cast<uint64_t>(ReadU32(p)) | static_cast<uint64_t>(ReadU32(p + 4)) << 32;
}

// The name of the row at `row`: "" for offset 0, null when it does not lie
// wholly inside the payload.
inline const char* RowName(const uint8_t* data, size_t size, size_t row) {
  const uint64_t offset = ReadU64(data + row);
  if (offset == 0) return "";
  if (offset >= size - row) return nullptr;
  const size_t at = row + static_cast<size_t>(offset);
  if (std::memchr(data + at, 0, size - at) == nullptr) return nullptr;
  return reinterpret_cast<const char*>(data + at);
}

// Calls visit(file index, row bytes, name) for every readable row; false
// when the payload holds no table (too short, or a first-row offset of 0 or
// outside it).
template <class Visit>
bool ForEachRow(const uint8_t* data, size_t size, size_t rowSize, Visit visit) {
  if (data == nullptr || size < kHeaderSize || rowSize < 8) return false;
  const uint32_t declared = ReadU32(data + 4);
  const uint64_t offset = ReadU64(data + 8);
  if (offset == 0 || offset > size - 8) return false;
  const size_t first = 8 + static_cast<size_t>(offset);
  const size_t fitting = (size - first) / rowSize;
  const size_t count = declared < fitting ? declared : fitting;
  for (size_t r = 0; r < count; ++r) {
    const size_t at = first + r * rowSize;
    const char* name = RowName(data, size, at);
    if (name != nullptr) visit(static_cast<int32_t>(r), data + at, name);
  }
  return true;
}

}  // namespace kxNamedRowTable
