#include "anmchunkwriter.h"

#include <cstddef>
#include <utility>

#include "scenechunkwriter.h"

namespace testsupport {

uint32_t AnmKeyBytes(uint16_t kind) {
  switch (kind) {
    case 1:
    case 20: return 3;
    case 3:
    case 11:
    case 22:
    case 24: return 4;
    case 12:
    case 13:
    case 17:
    case 27: return 8;
    case 5:
    case 8:
    case 14:
    case 21:
    case 25:
    case 26: return 12;
    case 4:
    case 6:
    case 23: return 16;
    case 9:
    case 10: return 20;
    case 7: return 40;
    case 15:
    case 29: return 2;
    case 16: return 6;
    default: return 0;
  }
}

uint32_t AnmCurveBytes(uint16_t kind, uint16_t keyCount) {
  const uint32_t bytes = AnmKeyBytes(kind) * keyCount + (kind == 9 ? 64u : 0u);
  return (bytes + 3u) & ~3u;
}

namespace {
uint16_t CountOf(uint16_t kind, size_t units, uint32_t unitBytes) {
  const uint32_t keyBytes = AnmKeyBytes(kind);
  return keyBytes == 0 ? 0 : static_cast<uint16_t>(units * unitBytes / keyBytes);
}
void AppendFrameKeys(BeBytes& b, const std::vector<std::pair<uint32_t, std::vector<float>>>& keys) {
  for (const auto& [frame, values] : keys) {
    b.U32(frame);
    for (float v : values) b.F32(v);
  }
}
}  // namespace

AnmCurve AnmFloatCurve(uint16_t slot, uint16_t kind, const std::vector<float>& words) {
  BeBytes b;
  for (float w : words) b.F32(w);
  return {slot, kind, CountOf(kind, words.size(), 4), b.Bytes()};
}

AnmCurve AnmFrameCurve(uint16_t slot, uint16_t kind, const std::vector<std::pair<uint32_t, std::vector<float>>>& keys) {
  BeBytes b;
  AppendFrameKeys(b, keys);
  return {slot, kind, static_cast<uint16_t>(keys.size()), b.Bytes()};
}

AnmCurve AnmBaseRotationCurve(uint16_t slot, const float (&base)[16],
                              const std::vector<std::pair<uint32_t, std::vector<float>>>& keys) {
  BeBytes b;
  for (float w : base) b.F32(w);
  AppendFrameKeys(b, keys);
  return {slot, 9, static_cast<uint16_t>(keys.size()), b.Bytes()};
}

AnmCurve AnmShortCurve(uint16_t slot, uint16_t kind, const std::vector<uint16_t>& values) {
  BeBytes b;
  for (uint16_t v : values) b.U16(v);
  return {slot, kind, CountOf(kind, values.size(), 2), b.Bytes()};
}

AnmCurve AnmByteCurve(uint16_t slot, uint16_t kind, const std::vector<uint8_t>& values) {
  return {slot, kind, CountOf(kind, values.size(), 1), values};
}

AnmCurve AnmHalfCurve(uint16_t slot, const std::vector<std::pair<uint32_t, std::vector<uint16_t>>>& keys) {
  BeBytes b;
  for (const auto& [frame, halves] : keys) {
    b.U32(frame);
    for (int i = 0; i < 3; ++i) b.U16(i < static_cast<int>(halves.size()) ? halves[i] : 0);
    b.Zero(2);
  }
  return {slot, 25, static_cast<uint16_t>(keys.size()), b.Bytes()};
}

AnmCurve AnmRawCurve(uint16_t slot, uint16_t kind, uint16_t keyCount, std::vector<uint8_t> data) {
  return {slot, kind, keyCount, std::move(data)};
}

std::vector<uint8_t> AnmPayload::Bytes(uint16_t version) const {
  BeBytes b;
  const uint16_t count = static_cast<uint16_t>(recordCount >= 0 ? recordCount : static_cast<int32_t>(records.size()));
  b.U32(endFrame);
  if (version >= 102) b.U32(keyStep);
  b.U16(count).U16(flags);
  b.U16(static_cast<uint16_t>(clumps.size())).U16(static_cast<uint16_t>(objects.size()));
  b.U16(static_cast<uint16_t>(extras.size())).U16(static_cast<uint16_t>(links.size()));
  for (const ClumpEntry& e : clumps) {
    b.U32(e.clump).U16(static_cast<uint16_t>(e.objects.size())).U16(static_cast<uint16_t>(e.attached.size()));
    for (uint32_t i : e.objects) b.U32(i);
    for (uint32_t i : e.attached) b.U32(i);
  }
  for (uint32_t i : objects) b.U32(i);
  for (uint32_t i : extras) b.U32(i);
  for (const Link& l : links) b.U16(l.parentEntry).U16(l.parentObject).U16(l.childEntry).U16(l.childObject);
  std::vector<uint8_t> out = b.Bytes();
  for (const Record& r : records) {
    BeBytes h;
    h.U16(r.clumpEntry).U16(r.object).U16(r.kind).U16(static_cast<uint16_t>(r.curves.size()));
    for (const AnmCurve& c : r.curves) h.U16(c.slot).U16(c.kind).U16(c.keyCount).U16(0);
    out.insert(out.end(), h.Bytes().begin(), h.Bytes().end());
    for (const AnmCurve& c : r.curves) {
      std::vector<uint8_t> data = c.data;
      data.resize(AnmCurveBytes(c.kind, c.keyCount), 0);
      out.insert(out.end(), data.begin(), data.end());
    }
  }
  return out;
}

}  // namespace testsupport
