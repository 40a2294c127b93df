#include "modelchunkwriter.h"

#include "scenechunkwriter.h"

namespace testsupport {

std::vector<uint8_t> ModelPayload::Bytes(uint16_t version) const {
  BeBytes b;
  const uint32_t groups = groupCountOverride != 0xFFFFFFFFu ? groupCountOverride : uint32_t(materials.size());
  const uint32_t size = zodSizeOverride != 0xFFFFFFFFu ? zodSizeOverride : uint32_t(zod.size());
  b.U16(static_cast<uint16_t>(groups)).U16(modelFlags).U16(drawFlags);
  if (version >= 118) {
    b.U8(drawKind).U8(drawValue).U32(storedWord);
  } else {
    b.Zero(2);
  }
  b.U32(clump).U32(attached).U32(coord).U32(size);
  if (version >= 116 && version < 118) b.U8(drawKind).U8(0).U8(drawValue).U8(0);
  if (drawFlags & 0x0004) b.Vec3(boxMin[0], boxMin[1], boxMin[2]).Vec3(boxMax[0], boxMax[1], boxMax[2]);
  std::vector<uint8_t> out = b.Bytes();
  out.insert(out.end(), zod.begin(), zod.end());
  BeBytes tail;
  for (const std::vector<uint32_t>& group : materials) {
    tail.U16(static_cast<uint16_t>(group.size()));
    for (uint32_t index : group) tail.U32(index);
  }
  out.insert(out.end(), tail.Bytes().begin(), tail.Bytes().end());
  return out;
}

}  // namespace testsupport
