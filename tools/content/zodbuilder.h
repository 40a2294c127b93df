// Builds ZOD mesh blocks (the geometry and materials of a model chunk):
// header, group table, mesh records, material records with texture entries
// and parameter chains, the 16-bit indices, both vertex streams and the
// string table, big-endian as stored or in the machine's order.
//
//   ZodModel model;
//   ZodMesh& mesh = model.groups.emplace_back().meshes.emplace_back();
//   mesh.vertexCode = 0x04; mesh.uvCode = 0x12;    // float3 position, packed normal, colour, one uv set
//   mesh.vertexCount = 4;
//   for (...) { ZodAppendF32(mesh.stream1, x); ... }  // in the stored element order
//   mesh.indices = {0, 1, 2, 3};
//   mesh.materials.push_back(ZodMaterial{...});
//   std::vector<uint8_t> block = BuildZodBlock(model, /*bigEndian=*/true);
//
// Vertex bytes are given in the machine's order; a big-endian block gets
// each element swapped by its kind (32-bit words, 16-bit words, byte colours
// untouched). Offsets are laid out by the builder; the "raw" hooks below
// let tests write inconsistent blocks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct ZodTexture {
  uint32_t id = 0;
  uint16_t value10 = 0;
  uint8_t address[3] = {1, 1, 1};  // +12, +13, +14
  uint8_t filterG = 2;             // +15
  uint8_t filterF = 2;             // +16
  uint32_t lodBias = 0;            // +20
};

struct ZodParam {
  std::string name;  // "ZO_..."
  std::vector<uint32_t> values;
  uint16_t value8 = 0;
};

struct ZodMaterial {
  uint32_t shaderId = 0;
  uint16_t flags = 0;       // +8
  uint16_t blendCodes = 0;  // +12
  uint16_t value14 = 0, value16 = 0;
  uint16_t cull = 0;  // +18
  float slopeBias = 0, depthBias = 0;
  std::vector<ZodTexture> textures;
  // At least one record is written (an empty name and no values when none).
  std::vector<ZodParam> params;
};

struct ZodMesh {
  uint8_t vertexCode = 0x04;
  uint8_t uvCode = 0;
  uint16_t vertexCount = 0;
  // +34: bits 0-1 default material, bit 2 skinned (set for skin codes).
  uint16_t value34 = 0;
  std::vector<uint8_t> stream1, stream2;  // machine order
  std::vector<uint16_t> indices;
  std::vector<ZodMaterial> materials;  // up to four
};

struct ZodGroup {
  float sphere[4] = {0, 0, 0, 1};
  float sortPoint[3] = {0, 0, 0};
  float depthBias = 0;
  uint16_t flags = 0;         // +38 (its low byte is the bridge's group flags)
  uint16_t paletteIndex = 0;  // +40
  std::vector<ZodMesh> meshes;
};

struct ZodModel {
  float sphere[4] = {0, 0, 0, 1};
  uint16_t value14 = 0;  // bone count - 1
  std::vector<ZodGroup> groups;
};

// Where each record ended up in the last built block (byte offsets).
struct ZodOffsets {
  std::vector<uint32_t> meshRecords;      // all meshes in group order
  std::vector<uint32_t> materialRecords;  // all materials in mesh order
  std::vector<uint32_t> paramRecords;     // all parameter records in order
  uint32_t section[4] = {};               // starts of sections 0-3
  uint32_t strings = 0;
};

std::vector<uint8_t> BuildZodBlock(const ZodModel& model, bool bigEndian, ZodOffsets* offsets = nullptr);

// A closed box of half extents (x, y, z) standing on z = 0, in one colour,
// drawn from both faces without lighting.
std::vector<uint8_t> ZodColourBox(float hx, float hy, float hz, const uint8_t (&rgba)[4]);

// Vertex bytes in the machine's order.
void ZodAppendF32(std::vector<uint8_t>& out, float v);
void ZodAppendU32(std::vector<uint8_t>& out, uint32_t v);
void ZodAppendU16(std::vector<uint8_t>& out, uint16_t v);
void ZodAppendU8(std::vector<uint8_t>& out, uint8_t v);

// Field writers in a block's order, for tests that corrupt a built block.
void ZodPut16(std::vector<uint8_t>& block, uint32_t at, uint16_t v, bool bigEndian);
void ZodPut32(std::vector<uint8_t>& block, uint32_t at, uint32_t v, bool bigEndian);

}  // namespace testsupport
