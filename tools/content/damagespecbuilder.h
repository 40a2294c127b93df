#pragma once
// Builds 496-byte damage-spec blocks, little-endian, as data files
// carry them: the attack blocks of motion events, hit-shape groups and skill
// settings, each with its five status-condition requests. Defaults are the
// values of a freshly constructed damage spec.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct DamageSpecRequest {
  int32_t conditionId = 0;
  std::array<float, 5> args{};
};

struct DamageSpecBlock {
  int32_t attributePreset = 0;
  std::vector<int32_t> attributeBits;  // explicit attribute bits
  std::string name = "none";           // at most 63 characters
  int16_t damageId = -1;
  int32_t damageLookId = 0;
  float reactionRateXY = 1.0f;
  float reactionRateZ = 1.0f;
  int32_t knockBack = 0;
  int32_t stunDamage = 0;
  int32_t guardDamage = 0;
  int32_t gaugeAmount = 0;
  int32_t guardStiffFrames = 0;
  int32_t hitStiffFrames = 0;
  int32_t enabled = 1;      // a motion event's hit count
  int32_t hitInterval = 0;  // a motion event's hit interval in duel frames
  int32_t hitStopFrames = 0;
  int32_t guardStopFrames = 0;
  int32_t active = 0;
  std::array<DamageSpecRequest, 5> requests{};
  float damage = 0.0f;
  float subDamage = 0.0f;
  float lowerLimit = 0.0f;
  std::string effectName;       // at most 31 characters
  std::string effectCoordName;  // at most 31 characters
  int32_t effectOffsetX = 0;
  int32_t effectOffsetY = 0;
  // Written into every reserved byte (the 16-bit word after the damage id
  // is all ones unless this is set).
  int32_t reservedFill = -1;  // -1: the initial values
};

class DamageSpecBuilder {
 public:
  static constexpr size_t kSize = 496;
  static std::vector<uint8_t> Build(const DamageSpecBlock& block);
};

}  // namespace testsupport
