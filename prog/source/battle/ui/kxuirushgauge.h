#pragma once
// The HUD's rush gauge as the rush contest drives it: shown or hidden, its
// pulse, and a flash of one side's half on each press. The gauge reads the
// contest's balance itself. Until the HUD builds its display these words are
// all there is of it.

#include <cstdint>

class kxUiRushGauge {
 public:
  static void SetActive(int32_t on) { State().active = on; }
  static void Pulse(int32_t on) { State().pulse = on; }
  static void FlashSide(int32_t side) {
    if (side == 0 || side == 1) ++State().flashes[side];
  }

  struct Words {
    int32_t active = 0;
    int32_t pulse = 0;
    int32_t flashes[2] = {0, 0};
  };
  static Words& State() {
    static Words words;
    return words;
  }
};
