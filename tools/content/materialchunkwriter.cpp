#include "materialchunkwriter.h"

#include <cstring>

#include "scenechunkwriter.h"

namespace testsupport {

std::vector<uint8_t> MaterialPayload::Bytes(uint16_t version) const {
  BeBytes b;
  b.U16(static_cast<uint16_t>(groupCountOverride != 0xFFFFFFFF ? groupCountOverride : groups.size()));
  if (version >= 97) b.U8(opacity).U8(0).F32(value);
  if (version >= 99) b.U32(flags);
  for (int t = 0; t < 4; ++t)
    if (flags & (1u << t)) b.F32(transforms[t][0]).F32(transforms[t][1]).F32(transforms[t][2]).F32(transforms[t][3]);
  if (flags & 16) b.F32(pair[0]).F32(pair[1]);
  if (flags & 32) b.F32(paramC);
  if (flags & 64) b.F32(paramD);
  for (const auto& g : groups) {
    b.U16(static_cast<uint16_t>(g.size())).U16(0).U32(0);
    for (uint32_t i : g) b.U32(i);
  }
  return b.Bytes();
}

std::vector<uint8_t> NubPayload(const std::vector<uint8_t>& data) {
  BeBytes b;
  b.U32(static_cast<uint32_t>(data.size()));
  for (uint8_t v : data) b.U8(v);
  return b.Bytes();
}

std::vector<uint8_t> SpritePayload::Bytes(uint16_t version) const {
  BeBytes b;
  b.U16(static_cast<uint16_t>(parts.size())).U16(static_cast<uint16_t>(points.size()));
  b.U16(static_cast<uint16_t>(textures.size()));
  if (version >= 112) b.U16(static_cast<uint16_t>(width)).U16(static_cast<uint16_t>(height));
  for (const Part& p : parts) {
    b.U32(p.value).U8(static_cast<uint8_t>(p.u.size())).U8(static_cast<uint8_t>(p.v.size())).U16(0);
    for (uint16_t v : p.values) b.U16(v);
    b.U32(p.value2);
    for (auto [x, y] : p.u) b.U16(x).U16(y);
    for (auto [x, y] : p.v) b.U16(x).U16(y);
  }
  for (auto [x, y] : points) b.U16(static_cast<uint16_t>(x)).U16(static_cast<uint16_t>(y));
  for (uint32_t t : textures) b.U32(t);
  return b.Bytes();
}

namespace {
const uint32_t kWidth[7] = {8, 8, 2, 4, 0, 2, 8};
}

std::vector<uint8_t> SpriteAnmPayload::Bytes() const {
  BeBytes data;
  auto align = [&] {
    while (data.Bytes().size() % 4) data.U8(0);
  };
  for (const Track& t : tracks) {
    align();
    uint16_t flags = t.extraFlags;
    for (const Block& bl : t.blocks) flags |= static_cast<uint16_t>(1u << bl.bit);
    data.U16(t.partId).U16(flags);
    for (int bit = 0; bit < 7; ++bit)
      for (const Block& bl : t.blocks) {
        if (bl.bit != bit) continue;
        align();
        data.U32(static_cast<uint32_t>(bl.lastKey));
        for (uint32_t w : bl.keyWords) {
          if (kWidth[bit] == 2)
            data.U16(static_cast<uint16_t>(w));
          else
            data.U32(w);
        }
      }
  }
  align();
  BeBytes b;
  b.U32(trackCountOverride != 0xFFFFFFFF ? trackCountOverride : static_cast<uint32_t>(tracks.size()));
  b.U32(spriteIndex).U16(anmValue).U16(static_cast<uint16_t>(data.Bytes().size()));
  std::vector<uint8_t> out = b.Bytes();
  out.insert(out.end(), data.Bytes().begin(), data.Bytes().end());
  return out;
}

std::vector<uint8_t> Sprite2Payload::Bytes() const {
  BeBytes b;
  b.U32(1).U32(2).U32(static_cast<uint32_t>(materials.size()));
  for (const Material& m : materials) {
    char name[32] = {};
    std::strncpy(name, m.name.c_str(), 31);
    for (char c : name) b.U8(static_cast<uint8_t>(c));
    b.U32(m.shaderWord);
  }
  b.Zero(32).U32(static_cast<uint32_t>(blockValues.size())).U32(9);
  for (uint32_t v : blockValues) b.U32(v);
  b.U32(static_cast<uint32_t>(groups.size()));
  for (const Group& g : groups) {
    b.Zero(32).U32(g.vertices).U32(g.layers).U32(g.extras).Zero(88 - 44);
    for (uint32_t i = 0; i < g.vertices; ++i) b.Vec3(1, 2, 3).Vec3(4, 5, 6).Zero(8).F32(7).F32(8).F32(9).F32(10);
    for (uint32_t i = 0; i < g.vertices * g.layers; ++i) b.F32(0.5f).F32(0.25f);
    for (uint32_t i = 0; i < g.extras; ++i) b.U32(1).U32(2).U32(3).U32(4);
  }
  return b.Bytes();
}

std::vector<uint8_t> Sprite2AnmPayload::Bytes() const {
  BeBytes b;
  b.U32(0x41424344).U32(5);
  b.U32(static_cast<uint32_t>(tracks.size())).U32(static_cast<uint32_t>(curves.size())).U32(0).U32(0);
  for (const Track& t : tracks) {
    for (uint32_t c : t.counts) b.U32(c);
    b.U32(static_cast<uint32_t>(t.subTrackKeys.size())).Zero(32);
    for (uint32_t k = 0; k < 4; ++k)
      for (uint32_t i = 0; i < t.counts[k]; ++i) b.U32(i).U32(i + 100);
    for (uint32_t n : t.subTrackKeys) {
      b.U32(7).U32(n);
      for (uint32_t i = 0; i < n; ++i) b.U32(i).U32(i);
    }
  }
  for (const Curve& c : curves) {
    b.U32(static_cast<uint32_t>(c.entryKeys.size())).U32(3);
    for (uint32_t m : c.entryKeys) {
      b.Zero(32).U32(m);
      for (uint32_t i = 0; i < m; ++i) b.U32(i).U32(i);
    }
  }
  return b.Bytes();
}

}  // namespace testsupport
