// A collision manager for the length of a test, installed as the
// framework's manager (the one components register with).
#pragma once

#include <cstdint>

#include "kxframework.h"
#include "math/kxcollisionmanager.h"

namespace testsupport {

class ScopedCollisionManager {
 public:
  explicit ScopedCollisionManager(int32_t slots = 1024, int32_t broadPhaseKind = 0, int32_t capacity = 0)
      : previous_(kxFramework::Get().collision) {
    Reset(slots, broadPhaseKind, capacity);
    kxFramework::Get().collision = &manager;
  }
  ~ScopedCollisionManager() { kxFramework::Get().collision = previous_; }
  ScopedCollisionManager(const ScopedCollisionManager&) = delete;
  ScopedCollisionManager& operator=(const ScopedCollisionManager&) = delete;

  // A fresh table of `slots` slots (components registered before keep stale
  // handles: reset before making them).
  void Reset(int32_t slots, int32_t broadPhaseKind = 0, int32_t capacity = 0) {
    kxCollisionManagerParam param;
    param.slotCount = slots;
    param.broadPhaseKind = broadPhaseKind;
    param.broadPhaseCapacity = capacity;
    manager.Initialize(param);
  }

  kxCollisionManager manager;

 private:
  kxCollisionManager* previous_;
};

}  // namespace testsupport
