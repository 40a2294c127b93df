#include "trailchunkwriter.h"

#include <cstring>

#include "scenechunkwriter.h"

namespace testsupport {

std::vector<uint32_t> TrailPayload::TimingWords() const {
  if (rawTimingWords) return *rawTimingWords;
  std::vector<uint32_t> words;
  for (const std::vector<uint32_t>& table : timingTables) {
    words.insert(words.end(), {0, 0, 0, 0});
    words.push_back(static_cast<uint32_t>(table.size()));
    words.insert(words.end(), table.begin(), table.end());
    if (table.size() % 2 == 0) words.push_back(0);  // count and switch words take an even number
  }
  return words;
}

std::vector<uint8_t> TrailPayload::Bytes(uint16_t version) const {
  const bool longForm = version > 120;
  const std::vector<uint32_t> blob = TimingWords();
  BeBytes b;
  const uint32_t counts[5] = {static_cast<uint32_t>(trails.size()), static_cast<uint32_t>(resources.size()),
                              static_cast<uint32_t>(positions.size()), static_cast<uint32_t>(forceFields.size()),
                              static_cast<uint32_t>(timingTables.size())};
  for (int g = 0; g < 5; ++g) {
    b.U32(0).U16(static_cast<uint16_t>(counts[g]));
    b.U16(g == 4 ? static_cast<uint16_t>(blob.size() * 4) : 0);
  }
  for (const Trail& t : trails) {
    b.U32(t.reference).U32(t.number).U32(0).U32(0);
    b.U32(0).U32(t.historyLength).U32(t.subdivisions).U16(t.flags).U8(t.alphaFadeStep).U8(t.widthFadeStep);
    for (const float* key : {t.colorKey1, t.colorKey2, t.colorKey3})
      for (int k = 0; k < 4; ++k) b.F32(key[k]);
    b.F32(t.colorMiddle).U16(t.widthKeys[0]).U16(t.widthKeys[1]).U16(t.widthKeys[2]).U8(t.widthMiddle).U8(0);
    // The last word is kept as stored: written in native order.
    uint8_t raw[4];
    std::memcpy(raw, &t.raw76, 4);
    for (uint8_t byte : raw) b.U8(byte);
  }
  for (const Resource& r : resources) {
    b.U32(r.reference).U32(r.number).U32(0).U32(0).U32(0);
    uint8_t raw[4];
    std::memcpy(raw, &r.state, 4);
    for (uint8_t byte : raw) b.U8(byte);
    b.U32(0).U32(0);
  }
  for (const Position& p : positions) {
    b.U32(p.reference).U32(p.number).U32(0).U32(0);
    for (uint32_t w : p.params) b.U32(w);
    if (longForm) b.U32(static_cast<uint32_t>(p.second)).U32(0).Zero(8);
  }
  for (const ForceField& f : forceFields) {
    b.U32(f.reference).U32(f.number).U32(0).U32(0);
    b.Vec3(f.direction[0], f.direction[1], f.direction[2]).F32(f.velocityFactor).U32(f.kind).F32(f.radius);
    b.F32(f.strength).U32(f.falloff);
    if (longForm) b.U32(static_cast<uint32_t>(f.second)).U32(0).Zero(8);
  }
  for (uint32_t w : blob) b.U32(w);
  return b.Bytes();
}

}  // namespace testsupport
