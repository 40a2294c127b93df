#pragma once
// The throttle of a fighter's cries: a cry passes when the cooldown of the
// last one has run out (or the caller overrides it); a forced cry passes
// once while the gate is armed, and the fighter's step arms it again once
// the damage actions are over.

#include <cstdint>

struct kxVoiceGate {
  int32_t lastId = -1;
  int32_t cooldown = 0;
  int32_t armed = 1;

  void Init() {
    lastId = -1;
    cooldown = 0;
    armed = 1;
  }
  // 1 when the caller may play `id`; the gate then keeps the id and starts
  // `frames` of cooldown. 0 changes nothing.
  int32_t TryPass(int32_t id, int32_t frames, int32_t force, int32_t override) {
    bool pass;
    if (force == 0) {
      pass = cooldown == 0 || override != 0;
    } else {
      pass = armed != 0 || override != 0;
      if (pass) armed = 0;
    }
    if (!pass) return 0;
    lastId = id;
    cooldown = frames;
    return 1;
  }
  void Tick() {
    if (cooldown > 0) --cooldown;
  }
  void Arm() { armed = 1; }
};
