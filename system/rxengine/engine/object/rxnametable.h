#pragma once
// Name ids of the render engine's type system: the CRC-32 of a name (the
// reflected CRC-32 that zlib computes), interned in one process-wide table.

#include "text/rxstring.h"

#include <cstdint>

class rxNameId {
 public:
  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

  rxNameId() = default;
  // An empty or null name gives kNone; otherwise the CRC-32, and the name is
  // interned when the id is new (while the platform runs).
  explicit rxNameId(const char* name);

  std::uint32_t Value() const { return m_value; }
  // Resets the id; the interned string stays until the platform stops.
  void Release() { m_value = kNone; }

  bool operator==(const rxNameId&) const = default;

  // The CRC-32 of the bytes, without interning.
  static std::uint32_t Crc(const char* name);

 private:
  std::uint32_t m_value = kNone;
};

class rxNameTable {
 public:
  // Created by rxPlatformStart, destroyed with all its strings by
  // rxPlatformStop.
  static void Create();
  static void Destroy();
  static bool Exists();

  // Interns the name under its id unless the id is known (the first name
  // interned under an id keeps the entry).
  static void Intern(std::uint32_t id, const char* name);
  // The interned string; kNone and ids never interned give "".
  static rxString Lookup(std::uint32_t id);
};
