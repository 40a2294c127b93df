#include "dynamicschunkwriter.h"

#include "scenechunkwriter.h"

namespace testsupport {

std::vector<uint8_t> DynamicsPayload::Bytes(uint16_t version) const {
  BeBytes b;
  b.U16(static_cast<uint16_t>(springs.size())).U16(static_cast<uint16_t>(shapes.size()));
  if (version >= 104) b.U32(clump);
  for (const Spring& s : springs) {
    b.F32(s.damping).F32(s.lengthStrength).F32(s.stiffness);
    if (version >= 103) b.F32(s.follow);
    b.U16(s.coord).U16(s.nodeCount);
  }
  for (const Shape& s : shapes) {
    b.Vec3(s.centre[0], s.centre[1], s.centre[2]).Vec3(s.radii[0], s.radii[1], s.radii[2]);
    b.U16(s.coord).U16(s.flags);
    if (version >= 105) b.U16(s.chain).U16(0);
    if (version >= 113 && (s.flags & 1)) {
      b.U16(static_cast<uint16_t>(s.chains.size()));
      for (uint16_t c : s.chains) b.U16(c);
    }
  }
  uint32_t total = 0;
  for (const Spring& s : springs) total += s.nodeCount;
  for (uint16_t f : nodeFlags) b.U16(f);
  for (uint32_t i = static_cast<uint32_t>(nodeFlags.size()); i < total; ++i) b.U16(0);
  return b.Bytes();
}

}  // namespace testsupport
