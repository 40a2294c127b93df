#include "model/zokxmodelkey.h"

#include <atomic>

namespace {
std::atomic<uint32_t> g_lastKey{0};
}  // namespace

uint32_t zokxNewModelKey() {
  uint32_t key = g_lastKey.fetch_add(1) + 1;
  while (key == 0) key = g_lastKey.fetch_add(1) + 1;  // after 2^32 keys the counter wraps past 0
  return key;
}
