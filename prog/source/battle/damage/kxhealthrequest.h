#pragma once
// A status-condition request: the condition id and its five arguments.

#include <cstdint>

struct kxHealthRequest {
  int32_t conditionId = -1;
  int32_t arguments[5] = {};

  void Set(int32_t id, const int32_t (&args)[5]) {
    conditionId = id;
    for (int i = 0; i < 5; ++i) arguments[i] = args[i];
  }
};
