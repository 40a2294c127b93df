#pragma once
// A status-condition request: the condition id (0 = none) and five float
// arguments whose meaning depends on the condition. A plain 24-byte record:
// damage spec records carry five of them and are copied byte for byte.

#include <cstdint>

struct kxHealthRequest {
  int32_t conditionId = 0;
  float args[5] = {};

  // Every field zero; a default-constructed request is already clear.
  void Clear() {
    conditionId = 0;
    for (float& a : args) a = 0.0f;
  }
  int32_t GetConditionId() const { return conditionId; }
  void Fill(int32_t id, const float (&arguments)[5]) {
    conditionId = id;
    for (int i = 0; i < 5; ++i) args[i] = arguments[i];
  }
};
static_assert(sizeof(kxHealthRequest) == 24);
