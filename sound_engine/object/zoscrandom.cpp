#include "object/zoscrandom.h"

#include <atomic>

namespace {

std::atomic<uint32_t> gZoscRandomState{1};

}  // namespace

uint32_t zoscRandom() {
  const uint32_t next = gZoscRandomState.load(std::memory_order_relaxed) * 214013u + 2531011u;
  gZoscRandomState.store(next, std::memory_order_relaxed);
  return (next >> 16) & kZoscRandomMax;
}

void zoscSeedRandom(uint32_t seed) { gZoscRandomState.store(seed, std::memory_order_relaxed); }
