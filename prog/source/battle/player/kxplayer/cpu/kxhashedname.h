#pragma once
// A name and its hash. The CPU opponent compares every name it reads from its
// data files (bands, opponent states, condition keys, uids) by the CRC-32 of
// the text, so two kxHashedName values are equal when their hashes are.
//
// Keys used inside one function are built once, on first use, and keep only
// the hash:
//   static const uint32_t kKey = kxHashedName("GUARD").hash;
// Keys shared by several functions are the process-wide constants of
// kxcpunames.h.

#include <cstdint>

#include "std/zokxstring.h"

class kxHashedName {
 public:
  // Empty name, hash 0.
  kxHashedName() = default;
  // Copies the text and hashes it with NameCrc32String; null gives an empty
  // name and hash 0.
  explicit kxHashedName(const char* text);
  kxHashedName(const kxHashedName&) = default;
  kxHashedName& operator=(const kxHashedName&) = default;
  virtual ~kxHashedName();

  bool operator==(const kxHashedName& other) const { return hash == other.hash; }
  bool operator!=(const kxHashedName& other) const { return hash != other.hash; }

  zokxString name;
  uint32_t hash = 0;
};
