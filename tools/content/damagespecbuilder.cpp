#include "damagespecbuilder.h"

#include <cstring>

namespace testsupport {

namespace {

void PutU32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
void PutI32(std::vector<uint8_t>& out, size_t at, int32_t v) { PutU32(out, at, static_cast<uint32_t>(v)); }
void PutF32(std::vector<uint8_t>& out, size_t at, float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, 4);
  PutU32(out, at, bits);
}
void PutText(std::vector<uint8_t>& out, size_t at, size_t size, const std::string& text) {
  for (size_t i = 0; i < size; ++i) out[at + i] = 0;
  std::memcpy(&out[at], text.data(), text.size() < size ? text.size() : size - 1);
}

}  // namespace

std::vector<uint8_t> DamageSpecBuilder::Build(const DamageSpecBlock& b) {
  const bool filled = b.reservedFill >= 0;
  std::vector<uint8_t> out(kSize, filled ? static_cast<uint8_t>(b.reservedFill) : 0);
  PutI32(out, 0, b.attributePreset);
  for (size_t i = 8; i < 24; ++i) out[i] = 0;
  for (int32_t bit : b.attributeBits)
    if (bit >= 0 && bit < 128) out[8 + bit / 8] = static_cast<uint8_t>(out[8 + bit / 8] | (1u << (bit % 8)));
  PutText(out, 24, 64, b.name);
  out[88] = static_cast<uint8_t>(b.damageId);
  out[89] = static_cast<uint8_t>(static_cast<uint16_t>(b.damageId) >> 8);
  if (!filled) out[90] = out[91] = 0xff;
  PutI32(out, 92, b.damageLookId);
  PutF32(out, 96, b.reactionRateXY);
  PutF32(out, 100, b.reactionRateZ);
  PutI32(out, 104, b.knockBack);
  PutI32(out, 120, b.stunDamage);
  PutI32(out, 124, b.guardDamage);
  PutI32(out, 128, b.gaugeAmount);
  PutI32(out, 132, b.guardStiffFrames);
  PutI32(out, 136, b.hitStiffFrames);
  PutI32(out, 140, b.enabled);
  PutI32(out, 144, b.hitInterval);
  PutI32(out, 148, b.hitStopFrames);
  PutI32(out, 152, b.guardStopFrames);
  PutI32(out, 156, b.active);
  for (size_t r = 0; r < b.requests.size(); ++r) {
    const size_t at = 168 + 24 * r;
    PutI32(out, at, b.requests[r].conditionId);
    for (size_t a = 0; a < 5; ++a) PutF32(out, at + 4 + 4 * a, b.requests[r].args[a]);
  }
  PutF32(out, 288, b.damage);
  PutF32(out, 292, b.subDamage);
  PutF32(out, 296, b.lowerLimit);
  PutText(out, 336, 32, b.effectName);
  PutText(out, 368, 32, b.effectCoordName);
  PutI32(out, 400, b.effectOffsetX);
  PutI32(out, 404, b.effectOffsetY);
  return out;
}

}  // namespace testsupport
