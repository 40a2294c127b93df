// The name index of a bank's tones: 1,024 buckets chosen by a hash of the
// name (h := h * 3 + byte over signed bytes, the low 10 bits), entries
// appended to their bucket's chain, so with duplicate names the tone added
// first (the lower index) is found.
#pragma once

#include <cstdint>

#include "core/zoscresult.h"

class zoscToneNameIndex {
 public:
  static constexpr uint32_t kBuckets = 1024;

  zoscToneNameIndex() = default;
  ~zoscToneNameIndex() { Clear(); }
  zoscToneNameIndex(const zoscToneNameIndex&) = delete;
  zoscToneNameIndex& operator=(const zoscToneNameIndex&) = delete;

  // Room for `capacity` names; 0x80000004 without memory.
  zoscResult Reserve(uint32_t capacity);
  // Names must stay valid while the index holds them; an entry past the
  // capacity is not added.
  void Add(const char* name, int32_t index);
  // The index of the first entry with exactly this name, or -1.
  int32_t Find(const char* name) const;
  void Clear();
  bool Ready() const { return heads_ != nullptr; }

  static uint32_t Hash(const char* name);

 private:
  struct Entry {
    const char* name;
    int32_t index;
    int32_t next;  // -1 ends the chain
  };
  int32_t* heads_ = nullptr;  // kBuckets heads, then kBuckets tails
  Entry* entries_ = nullptr;
  uint32_t capacity_ = 0;
  uint32_t used_ = 0;
};
