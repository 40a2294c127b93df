#pragma once
// The button kind of a battle button id as the special-move data writes it
// (1 light, 2 medium, 3 heavy, 4 side-step, 5 style, 6 throw, 7 super attack,
// 8 gauge cancel, 9 provoke, 10 support, 11 menu); 0 for any other id.

#include <cstdint>

inline int32_t kxSpmButtonKindOfId(int32_t buttonId) {
  static constexpr int32_t kKinds[12] = {0, 5, 6, 7, 8, 9, 11, 12, 14, 10, 18, 15};
  return buttonId >= 1 && buttonId <= 11 ? kKinds[buttonId] : 0;
}
