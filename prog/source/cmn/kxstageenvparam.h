#pragma once
// A stage's draw-environment parameter block: the 240-byte default
// screen-parameter block of the game draw environment as a stage carries it
// (eight colours, a light direction with its switch and the rest as plain
// 32-bit values). The stage information table fills one per stage record,
// the stage object list copies it and hands it to the game draw environment
// as its defaults. It lives beside the draw environment, which consumes it.

#include <cstdint>
#include <cstring>

#include "math/zokxcolor.h"
#include "math/zokxvector.h"

struct kxStageEnvParam {
  zokxColor colour0, colour1, colour2, colour3, colour4, colour5;              // bytes 0..95
  zokxVector3 direction{0.0f, 0.0f, 0.0f};                                     // 96
  int32_t directionFlag = 1;                                                   // 108
  zokxColor colour6;                                                           // 112
  uint32_t values0[4] = {1, 0, 0, 0};                                          // 128
  zokxColor colour7;                                                           // 144
  uint32_t values1[17] = {1, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};  // 160
  uint32_t rest[3] = {0, 0, 0};                                                // 228

  // Byte ranges the draw environment treats apart: the colour conversion
  // defaults and the glare defaults.
  static constexpr size_t kColorConvertOffset = 160;
  static constexpr size_t kGlareOffset = 176;
  static constexpr size_t kRangeSize = 16;

  bool operator==(const kxStageEnvParam& o) const { return std::memcmp(this, &o, sizeof o) == 0; }
};
static_assert(sizeof(kxStageEnvParam) == 240, "the draw environment's default block is 240 bytes");
