#include "config/zosctonenameindex.h"

#include <cstring>

#include "memory/zoscmemory.h"

uint32_t zoscToneNameIndex::Hash(const char* name) {
  uint32_t h = 0;
  for (const char* p = name; *p != '\0'; ++p) {
    h = h * 3 + static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(*p)));
  }
  return h & (kBuckets - 1);
}

zoscResult zoscToneNameIndex::Reserve(uint32_t capacity) {
  Clear();
  heads_ = static_cast<int32_t*>(zoscAlloc(sizeof(int32_t) * 2 * kBuckets));
  if (heads_ == nullptr) return kZoscOutOfMemory;
  std::memset(heads_, 0xff, sizeof(int32_t) * 2 * kBuckets);
  if (capacity != 0) {
    entries_ = static_cast<Entry*>(zoscAlloc(sizeof(Entry) * capacity));
    if (entries_ == nullptr) return kZoscOutOfMemory;
  }
  capacity_ = capacity;
  return kZoscOk;
}

void zoscToneNameIndex::Add(const char* name, int32_t index) {
  if (heads_ == nullptr || name == nullptr || used_ >= capacity_) return;
  const uint32_t bucket = Hash(name);
  const int32_t slot = static_cast<int32_t>(used_++);
  entries_[slot] = {name, index, -1};
  int32_t* tails = heads_ + kBuckets;
  if (heads_[bucket] < 0) {
    heads_[bucket] = slot;
  } else {
    entries_[tails[bucket]].next = slot;
  }
  tails[bucket] = slot;
}

int32_t zoscToneNameIndex::Find(const char* name) const {
  if (heads_ == nullptr || name == nullptr) return -1;
  for (int32_t at = heads_[Hash(name)]; at >= 0; at = entries_[at].next) {
    if (std::strcmp(entries_[at].name, name) == 0) return entries_[at].index;
  }
  return -1;
}

void zoscToneNameIndex::Clear() {
  zoscFree(heads_);
  zoscFree(entries_);
  heads_ = nullptr;
  entries_ = nullptr;
  capacity_ = used_ = 0;
}
