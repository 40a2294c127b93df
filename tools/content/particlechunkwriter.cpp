#include "particlechunkwriter.h"

#include <cstring>

#include "scenechunkwriter.h"

namespace testsupport {

ParticleParamBlock::ParticleParamBlock() {
  std::memset(bytes, 0, sizeof bytes);
  U8(1, 2).U8(4, 1).U16(6, 2).U32(8, 0x00010101).U16(12, 0xFFFF);
  F32(16, 150.0f).F32(20, 200.0f).F32(24, 0.125f).U16(28, 10);
  F32(32, 0.5f).F32(36, 10.0f).F32(40, 0.5f).F32(44, 0.39269908f).F32(48, 0.39269908f);
  F32(52, 0.25f).F32(56, 0.5f).F32(60, 0.1f).F32(64, 0.1f).F32(68, 0.5f).F32(72, 0.5f);
  for (uint32_t o : {76u, 80u, 84u, 100u, 104u, 108u, 112u, 116u, 120u}) F32(o, 1.0f);
  for (uint32_t o = 128; o < 176; o += 4) F32(o, 1.0f);
}

ParticleParamBlock& ParticleParamBlock::U8(uint32_t offset, uint8_t v) {
  bytes[offset] = v;
  return *this;
}

ParticleParamBlock& ParticleParamBlock::U16(uint32_t offset, uint16_t v) {
  bytes[offset] = static_cast<uint8_t>(v >> 8);
  bytes[offset + 1] = static_cast<uint8_t>(v);
  return *this;
}

ParticleParamBlock& ParticleParamBlock::U32(uint32_t offset, uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
  return *this;
}

ParticleParamBlock& ParticleParamBlock::F32(uint32_t offset, float v) {
  uint32_t w;
  std::memcpy(&w, &v, 4);
  return U32(offset, w);
}

std::vector<uint32_t> ParticlePayload::TimingWords() const {
  if (rawTimingWords) return *rawTimingWords;
  std::vector<uint32_t> words;
  for (const std::vector<uint32_t>& table : timingTables) {
    words.push_back(static_cast<uint32_t>(table.size()));
    words.insert(words.end(), table.begin(), table.end());
    if (words.size() % 2 != 0) words.push_back(0);  // the next table starts on 8 bytes
  }
  return words;
}

std::vector<uint8_t> ParticlePayload::Bytes(uint16_t version) const {
  const bool longForm = version >= 120;
  const std::vector<uint32_t> blob = TimingWords();
  BeBytes b;
  const uint32_t counts[5] = {static_cast<uint32_t>(emitters.size()), static_cast<uint32_t>(resources.size()),
                              static_cast<uint32_t>(positions.size()), static_cast<uint32_t>(forceFields.size()),
                              static_cast<uint32_t>(timingTables.size())};
  for (int g = 0; g < 5; ++g) {
    b.U32(0).U16(static_cast<uint16_t>(counts[g]));
    b.U16(g == 4 ? static_cast<uint16_t>(blob.size() * 4) : 0);
  }
  for (const Emitter& e : emitters) {
    b.U32(e.reference).U32(e.second).U32(0).U32(e.raw);
    for (uint8_t byte : e.params.bytes) b.U8(byte);
  }
  for (const Resource& r : resources) {
    b.U32(r.reference).U32(r.emitter).U32(0).U32(r.raw3).U32(0).U32(r.raw5).U32(r.value).U32(r.kind);
  }
  for (const Position& p : positions) {
    b.U32(p.reference).U32(p.emitter).U32(0).U32(0);
    b.Vec3(p.offset[0], p.offset[1], p.offset[2]).U32(p.excluded).U32(p.translationOnly).Zero(12);
    if (longForm) b.U32(static_cast<uint32_t>(p.second)).U32(0);
  }
  for (const ForceField& f : forceFields) {
    b.U32(f.reference).U32(f.emitter).U32(0).U32(0);
    b.Vec3(f.vector[0], f.vector[1], f.vector[2]).U32(f.words[0]).U32(f.words[1]).Zero(12);
    b.U8(f.kind).U8(f.local).U8(f.rangeFlag).U8(0).U32(f.scope).F32(f.range).U32(f.falloff);
    b.F32(f.strength).F32(f.strengthRatio).Zero(8);
    for (float v : f.vector4) b.F32(v);
    if (longForm) b.U32(static_cast<uint32_t>(f.second)).U32(0).Zero(8);
  }
  for (uint32_t w : blob) b.U32(w);
  return b.Bytes();
}

}  // namespace testsupport
