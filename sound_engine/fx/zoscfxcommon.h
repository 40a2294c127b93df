// What the effect plugins share: a small lock that fits the instance
// layouts, the dirty flag's take-over on the mixing thread, and the copy of
// a bus when a plugin writes to another buffer than it reads.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>
#include <new>

#include "core/zoscresult.h"

// A one-word lock. Clients block in lock() (the wait sleeps in the
// kernel); the mixing thread only ever calls try_lock(), so it never waits.
struct zoscFxLock {
  std::atomic<uint32_t> state{0};

  bool try_lock() {
    uint32_t expected = 0;
    return state.compare_exchange_strong(expected, 1, std::memory_order_acquire, std::memory_order_relaxed);
  }
  void lock() {
    for (;;) {
      uint32_t expected = 0;
      if (state.compare_exchange_weak(expected, 1, std::memory_order_acquire, std::memory_order_relaxed)) return;
      state.wait(expected, std::memory_order_relaxed);
    }
  }
  void unlock() {
    state.store(0, std::memory_order_release);
    state.notify_one();
  }
};
static_assert(sizeof(zoscFxLock) == 4);

// The header every plugin instance here starts with.
struct zoscFxGuard {
  std::atomic<uint32_t> dirty;
  zoscFxLock lock;
  uint32_t reserved[3];
  uint32_t channels;
};
static_assert(sizeof(zoscFxGuard) == 24);

// Mixer side: true (with the lock held) when a changed block can be taken
// over now; a block a client is writing waits for a later period.
template <typename Guard>
bool zoscFxTryTakeOver(Guard& guard) {
  if (guard.dirty.load(std::memory_order_acquire) == 0) return false;
  return guard.lock.try_lock();
}
template <typename Guard>
void zoscFxEndTakeOver(Guard& guard) {
  guard.dirty.store(0, std::memory_order_relaxed);
  guard.lock.unlock();
}

// Client side: a new block under the lock.
template <typename Guard>
void zoscFxStoreBlock(Guard& guard, void* target, const void* block, uint32_t size) {
  guard.lock.lock();
  std::memcpy(target, block, size);
  guard.dirty.store(1, std::memory_order_release);
  guard.lock.unlock();
}
template <typename Guard>
void zoscFxLoadBlock(Guard& guard, void* out, const void* source, uint32_t size) {
  guard.lock.lock();
  std::memcpy(out, source, size);
  guard.lock.unlock();
}

inline void zoscFxPassBus(const float* in, float* out, uint32_t frames, uint32_t channels) {
  if (in != out && frames > 0 && channels > 0) std::memmove(out, in, size_t{frames} * channels * sizeof(float));
}

// The operations of a plugin without shared work or extensions.
inline zoscResult zoscFxNoWorkSize(const void*, uint32_t, uint32_t* outSize) {
  if (outSize != nullptr) *outSize = 0;
  return 0;
}
inline zoscResult zoscFxNoInit(void*, const void*, uint32_t) { return 0; }
inline zoscResult zoscFxNoTerm(void*) { return 0; }
inline zoscResult zoscFxNoExtension(void*, uint32_t, void*, void*) { return 0x80000006; }

// The start every plugin instance here shares: the instance zeroed, the
// guard's dirty flag and lock made, the (still unset) block marked for the
// first period and the block's size reported. The caller then fills the
// defaults and its own fields; nothing reads the instance before its
// creation returns.
template <typename State, typename Params>
State* zoscFxStartInstance(void* instance, uint32_t instanceSize, uint32_t* outParamSize, uint32_t* outSecond) {
  std::memset(instance, 0, instanceSize);
  auto* s = static_cast<State*>(instance);
  new (&s->dirty) std::atomic<uint32_t>(0);
  new (&s->lock) zoscFxLock();
  s->dirty.store(1, std::memory_order_release);
  if (outParamSize != nullptr) *outParamSize = sizeof(Params);
  if (outSecond != nullptr) *outSecond = 0;
  return s;
}

// The client's parameter calls of a plugin whose whole block is `set`.
template <typename State, typename Params>
zoscResult zoscFxSetWholeBlock(void* instance, const void* block, uint32_t size, zoscResult bad) {
  if (instance == nullptr || block == nullptr || size < sizeof(Params)) return bad;
  auto* s = static_cast<State*>(instance);
  zoscFxStoreBlock(*s, &s->set, block, sizeof(Params));
  return 0;
}
template <typename State, typename Params>
zoscResult zoscFxGetWholeBlock(void* instance, void* out, zoscResult bad) {
  if (instance == nullptr || out == nullptr) return bad;
  auto* s = static_cast<State*>(instance);
  zoscFxLoadBlock(*s, out, &s->set, sizeof(Params));
  return 0;
}
