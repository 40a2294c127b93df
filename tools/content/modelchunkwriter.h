// Payload builder for the model chunk: the header of the chunk version's
// layout, the optional bounding box, the embedded ZOD block (built with
// BuildZodBlock, big-endian) and, per group, the material chunk index of
// every mesh. Add it to a file with TgbinWriter::AddChunk("zokxChunkModel",
// name, payload.Bytes(version), version).
//
//   ModelPayload p;
//   p.zod = BuildZodBlock(zodModel, /*bigEndian=*/true);
//   p.materials = {{w.LocalIndex(material)}};   // group 0, mesh 0
//   w.AddChunk("zokxChunkModel", "body", p.Bytes(118), 118);
#pragma once

#include <cstdint>
#include <vector>

namespace testsupport {

struct ModelPayload {
  uint16_t modelFlags = 0;
  uint16_t drawFlags = 0;             // 0x0004: the box is written
  uint8_t drawKind = 0;               // written from version 116
  uint8_t drawValue = 0;              // written from version 116
  uint32_t storedWord = 0xFFFFFFFFu;  // written (as given, big-endian) from version 118
  uint32_t clump = 0xFFFFFFFFu;       // page-local indices
  uint32_t attached = 0xFFFFFFFFu;
  uint32_t coord = 0;
  float boxMin[3] = {0, 0, 0}, boxMax[3] = {0, 0, 0};
  std::vector<uint8_t> zod;
  // Per group, one page-local material chunk index per mesh.
  std::vector<std::vector<uint32_t>> materials;
  // To write inconsistent payloads: the stored group count and ZOD size
  // (0xFFFFFFFF: from the lists).
  uint32_t groupCountOverride = 0xFFFFFFFFu;
  uint32_t zodSizeOverride = 0xFFFFFFFFu;

  // Header size of a version: 24 up to 115, 28 after.
  static uint32_t HeaderSize(uint16_t version) { return version <= 115 ? 24 : 28; }
  std::vector<uint8_t> Bytes(uint16_t version) const;
};

}  // namespace testsupport
