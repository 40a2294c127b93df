#include "scenechunkwriter.h"

#include <cstring>
#include <utility>

namespace testsupport {

BeBytes& BeBytes::U8(uint8_t v) {
  b_.push_back(v);
  return *this;
}
BeBytes& BeBytes::U16(uint16_t v) {
  b_.push_back(uint8_t(v >> 8));
  b_.push_back(uint8_t(v));
  return *this;
}
BeBytes& BeBytes::U32(uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) b_.push_back(uint8_t(v >> s));
  return *this;
}
BeBytes& BeBytes::F32(float v) {
  uint32_t w;
  std::memcpy(&w, &v, 4);
  return U32(w);
}
BeBytes& BeBytes::Zero(uint32_t n) {
  b_.insert(b_.end(), n, 0);
  return *this;
}

std::vector<uint8_t> CoordPayload::Bytes(uint16_t version) const {
  BeBytes b;
  b.Vec3(translation[0], translation[1], translation[2]);
  b.Vec3(rotation[0], rotation[1], rotation[2]);
  b.Vec3(scale[0], scale[1], scale[2]);
  if (version >= 101) b.F32(value);
  if (version >= 103) b.U16(flags);
  return b.Bytes();
}

std::vector<uint8_t> CameraPayload(uint16_t version, uint32_t setting, float viewAngle) {
  BeBytes b;
  if (version >= 114) b.U32(setting).F32(viewAngle);
  return b.Bytes();
}

std::vector<uint8_t> LightPayload::Bytes() const {
  BeBytes b;
  b.U32(coordIndex).Zero(12);
  for (float c : color) b.F32(c);
  b.U32(word32);
  if (point) {
    b.Vec3(tail[0], tail[1], tail[2]).F32(tail[3]).F32(tail[4]).Zero(8);
  } else {
    b.Zero(12);
    for (int i = 0; i < 4; ++i) b.F32(tail[i]);
  }
  return b.Bytes();
}

std::vector<uint8_t> AmbientPayload(float r, float g, float b, float a) {
  BeBytes out;
  out.F32(r).F32(g).F32(b).F32(a);
  return out.Bytes();
}

std::vector<uint8_t> ClumpPayload::Bytes(uint16_t version) const {
  BeBytes b;
  b.U32(flags).U16(uint16_t(coords.size())).U8(uint8_t(groups.size())).U8(uint8_t(extraGroups.size()));
  if (flags & 2) {
    b.Vec3(boundsMin[0], boundsMin[1], boundsMin[2]).Vec3(boundsMax[0], boundsMax[1], boundsMax[2]);
    b.U16(0).Zero(2);
  }
  for (uint16_t p : parents) b.U16(p);
  for (uint32_t c : coords) b.U32(c);
  for (const auto* list : {&groups, &extraGroups}) {
    for (const Group& g : *list) {
      b.U16(uint16_t(g.models.size())).Zero(2).F32(g.value);
      for (uint32_t m : g.models) b.U32(m);
    }
  }
  if (version >= 115) b.U16(referenceCoord);
  return b.Bytes();
}

std::vector<uint8_t> ModelHitPayload::Bytes(uint16_t version) const {
  uint32_t sum = 0;
  for (const Part& p : parts) sum += uint32_t(p.triangles.size());
  BeBytes b;
  b.U32(uint32_t(parts.size())).U32(total < 0 ? sum : uint32_t(total));
  for (const Part& p : parts) {
    b.U32(uint32_t(p.triangles.size())).U32(p.attribute);
    if (version >= 122) b.U32(uint32_t(p.attribute2)).Zero(4);
    for (const auto& t : p.triangles)
      for (float f : t) b.F32(f);
  }
  return b.Bytes();
}

std::vector<uint8_t> BillboardPayload::Bytes(uint16_t version) const {
  BeBytes b;
  b.U32(modelIndex);
  if (version < 100) {
    b.U16(uint16_t(trackFlags)).U16(frameCount).U32(frameTicks);
  } else {
    b.U32(trackFlags).U16(frameCount).Zero(2).U32(frameTicks);
  }
  for (uint32_t w : words) b.U32(w);
  return b.Bytes();
}

std::vector<uint8_t> PrimitiveVertexPayload(uint32_t value, uint32_t format, uint32_t stride, uint32_t count,
                                            const std::vector<uint32_t>& words) {
  BeBytes b;
  b.U32(value).U32(format).U32(stride).U32(count);
  for (uint32_t w : words) b.U32(w);
  return b.Bytes();
}

std::vector<uint8_t> BatchPayload::Bytes(uint16_t version) const {
  BeBytes b;
  b.U32(clump).U32(material).U32(vertex).Zero(4);
  b.U16(uint16_t(subBatches.size())).U16(kind).U16(batchFlags).U16(drawFlags);
  if (version <= 118) {
    b.Zero(4);
  } else {
    b.Zero(2).U8(drawKind).U8(drawValue).U32(uint32_t(batchInt));
  }
  b.U32(renderStateBits).U32(shaderId).F32(textureLevel);
  if (kind == 1) b.U32(extra[0]).U32(extra[1]);
  for (const auto& [index, count] : subBatches) b.U32(index).U32(count).U32(0);
  return b.Bytes();
}

std::vector<uint8_t> MorphPayload(bool primitive, uint32_t value, uint32_t target,
                                  const std::vector<std::pair<uint32_t, float>>& records) {
  BeBytes b;
  b.U16(uint16_t(records.size())).Zero(2);
  if (primitive) b.U32(value);
  b.U32(target).Zero(4);
  for (const auto& [index, weight] : records) {
    b.U32(index).F32(weight);
    if (primitive) b.Zero(4);
  }
  return b.Bytes();
}

std::vector<uint8_t> ModelVertexPayload(const std::vector<uint8_t>& block) {
  BeBytes b;
  b.U32(uint32_t(block.size()));
  std::vector<uint8_t> out = b.Bytes();
  out.insert(out.end(), block.begin(), block.end());
  return out;
}

}  // namespace testsupport
