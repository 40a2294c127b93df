#pragma once
// The framework-wide table of user-interface sound hooks: 21 slots, each a
// callback called with (0, slot). Lists and windows call their slots when
// they decide, cancel, move or open; a slot without a callback does nothing.

#include <cstdint>

#include "std/zokxvector.h"

class kxUiSoundHooks {
 public:
  static constexpr uint32_t kSlotCount = 21;
  using Callback = int32_t (*)(int32_t zero, int32_t slot);

  // Every slot empty.
  kxUiSoundHooks();
  ~kxUiSoundHooks() = default;
  kxUiSoundHooks(const kxUiSoundHooks&) = delete;
  kxUiSoundHooks& operator=(const kxUiSoundHooks&) = delete;

  // The framework's table (null while there is none).
  static kxUiSoundHooks* Get();
  // Stores the callback of a slot of the framework's table; slots 21 and up
  // are ignored.
  static void Set(uint32_t slot, Callback callback);
  // The result of the slot's callback called with (0, slot); 0 without one.
  static int32_t Call(uint32_t slot);

  Callback GetSlot(uint32_t slot) const { return slot < slots_.size() ? slots_[slot] : nullptr; }
  void SetSlot(uint32_t slot, Callback callback) {
    if (slot < slots_.size()) slots_[slot] = callback;
  }

 private:
  zokxVector<Callback> slots_;
};
