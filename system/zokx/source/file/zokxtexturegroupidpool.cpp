#include "file/zokxtexturegroupidpool.h"

zokxTextureGroupIdPool::zokxTextureGroupIdPool() {
  for (uint32_t& w : words_) w = 0xFFFFFFFFu;
  lock_.Enable();
}

zokxTextureGroupIdPool::~zokxTextureGroupIdPool() { lock_.Disable(); }

zokxTextureGroupIdPool& zokxTextureGroupIdPool::Instance() {
  static zokxTextureGroupIdPool pool;
  return pool;
}

int32_t zokxTextureGroupIdPool::Take() {
  lock_.Lock();
  int32_t id = -1;
  for (int32_t w = 0; w < kWordCount && id < 0; ++w) {
    if (!words_[w]) continue;
    for (int32_t b = 0; b < 32; ++b)
      if (words_[w] & (1u << b)) {
        words_[w] &= ~(1u << b);
        id = w * 32 + b;
        break;
      }
  }
  lock_.Unlock();
  return id;
}

void zokxTextureGroupIdPool::Give(int32_t id) {
  if (id < 0 || id >= kIdCount) return;
  lock_.Lock();
  words_[id / 32] |= 1u << (id % 32);
  lock_.Unlock();
}
