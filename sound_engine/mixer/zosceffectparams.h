// The hand-over of an effect's parameter block between the client thread
// and the mixer thread. The client stores a block under the instance's lock
// and marks it pending; Process takes it over at its start only when it gets
// the lock without waiting, and otherwise keeps the block it has for this
// period. Process never waits and never allocates; the gate lives inside the
// instance state.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>

template <typename Params>
class zoscEffectParamGate {
 public:
  explicit zoscEffectParamGate(const Params& initial) : current_(initial), next_(initial) {}

  // Client side: copies at most the block's size of a new block.
  void Store(const void* block, uint32_t size) {
    std::lock_guard<std::mutex> hold(lock_);
    std::memcpy(&next_, block, std::min<size_t>(size, sizeof(Params)));
    pending_.store(true, std::memory_order_release);
  }
  // Client side: the block stored last.
  void Load(void* out) {
    std::lock_guard<std::mutex> hold(lock_);
    std::memcpy(out, &next_, sizeof(Params));
  }
  // Mixer side, at the start of Process: true when a new block was taken.
  bool TakeOver() {
    if (!pending_.load(std::memory_order_acquire)) return false;
    if (!lock_.try_lock()) return false;
    current_ = next_;
    pending_.store(false, std::memory_order_relaxed);
    lock_.unlock();
    return true;
  }
  const Params& Current() const { return current_; }
  // Held by a client that changes several fields at once.
  std::mutex& Lock() { return lock_; }

 private:
  std::mutex lock_;
  std::atomic<bool> pending_{false};
  Params current_;
  Params next_;
};
