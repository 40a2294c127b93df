// Payload builder for the animation chunk: the header of the version (16
// bytes up to 101, 20 with the key step from 102), the clump entries (their
// clump reference is a chunk-map index below 104, a named-reference index
// from 104), the object and extra references, the coord links and the
// controller records with their curves, big-endian and each curve padded to
// a multiple of 4 bytes. Add it to a file with
// TgbinWriter::AddChunk("zokxChunkAnm", name, payload.Bytes(version), version).
//
//   AnmPayload p;
//   p.endFrame = 300;
//   p.objects = {w.LocalIndex(camera)};
//   p.records.push_back({0xFFFF, 0, 2, {AnmFloatCurve(2, 11, {30.0f})}});  // camera, field of view
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace testsupport {

// One curve of a controller record: its slot, kind, key count and stored
// key bytes (big-endian; Bytes pads or cuts them to the size the kind and
// the key count give).
struct AnmCurve {
  uint16_t slot = 0;
  uint16_t kind = 0;
  uint16_t keyCount = 0;
  std::vector<uint8_t> data;
};

// Bytes of one key of a curve kind (0 for kinds without key data), and the
// padded size of a curve in the payload (kind 9 adds its 64-byte base).
uint32_t AnmKeyBytes(uint16_t kind);
uint32_t AnmCurveBytes(uint16_t kind, uint16_t keyCount);

// Keys of 32-bit words (constant and sampled float kinds: 5, 8, 11, 13, 21,
// 22, 23, 24, 26, and kind 4): the key count is the words over the key size.
AnmCurve AnmFloatCurve(uint16_t slot, uint16_t kind, const std::vector<float>& words);
// Keys at explicit frames {frame, floats} (kinds 6, 7, 10, 12, 14); the
// terminating key is one of them.
AnmCurve AnmFrameCurve(uint16_t slot, uint16_t kind, const std::vector<std::pair<uint32_t, std::vector<float>>>& keys);
// Kind 9: the 16 words of the base matrix as stored, then keys {frame, x,
// y, z, w}.
AnmCurve AnmBaseRotationCurve(uint16_t slot, const float (&base)[16],
                              const std::vector<std::pair<uint32_t, std::vector<float>>>& keys);
// Keys of 16-bit values (kinds 15, 16, 17, 27, 29).
AnmCurve AnmShortCurve(uint16_t slot, uint16_t kind, const std::vector<uint16_t>& values);
// Keys of bytes (kinds 1, 20).
AnmCurve AnmByteCurve(uint16_t slot, uint16_t kind, const std::vector<uint8_t>& values);
// Kind 25: keys {frame, three half floats as 16-bit words}, two spare bytes.
AnmCurve AnmHalfCurve(uint16_t slot, const std::vector<std::pair<uint32_t, std::vector<uint16_t>>>& keys);
// A curve header with a key count but no data of its own (kinds 2, 18, 19,
// 28, unknown kinds), or raw stored bytes.
AnmCurve AnmRawCurve(uint16_t slot, uint16_t kind, uint16_t keyCount, std::vector<uint8_t> data = {});

struct AnmPayload {
  struct ClumpEntry {
    uint32_t clump = 0;              // page-local index (see the top)
    std::vector<uint32_t> objects;   // named-reference indices
    std::vector<uint32_t> attached;  // named-reference indices
  };
  struct Link {
    uint16_t parentEntry = 0xFFFF, parentObject = 0, childEntry = 0xFFFF, childObject = 0;
  };
  struct Record {
    uint16_t clumpEntry = 0xFFFF;  // 0xFFFF: a standalone object
    uint16_t object = 0;
    uint16_t kind = 1;  // 1 coord, 2 camera, 3 model, 4 material, 5/6 lights, 8 ambient, 9 morph
    std::vector<AnmCurve> curves;
  };

  uint32_t endFrame = 0;
  uint32_t keyStep = 100;  // written from version 102
  uint16_t flags = 0;      // bit 0: loop
  std::vector<ClumpEntry> clumps;
  std::vector<uint32_t> objects;  // page-local chunk-map indices
  std::vector<uint32_t> extras;   // page-local chunk-map indices
  std::vector<Link> links;
  std::vector<Record> records;
  int32_t recordCount = -1;  // the header's count; -1: the records given

  std::vector<uint8_t> Bytes(uint16_t version) const;
};

}  // namespace testsupport
