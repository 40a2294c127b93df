#pragma once
// 512 texture group ids, held as sixteen 32-bit words in which a set bit is a
// free id. Take and Give lock the pool.

#include <cstdint>

#include "std/zokxthread.h"

class zokxTextureGroupIdPool {
 public:
  static constexpr int32_t kWordCount = 16;
  static constexpr int32_t kIdCount = kWordCount * 32;

  zokxTextureGroupIdPool();
  ~zokxTextureGroupIdPool();

  // The lowest free id, now used; -1 when none is free.
  int32_t Take();
  void Give(int32_t id);

  // The program's pool.
  static zokxTextureGroupIdPool& Instance();

 private:
  uint32_t words_[kWordCount];
  zokxCriticalSection lock_;
};
