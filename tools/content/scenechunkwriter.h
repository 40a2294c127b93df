// Payload builders for the scene-data chunks (coord, camera, lights, clump,
// model hit, billboard), written big-endian as the container stores them.
// Add them to a file with TgbinWriter::AddChunk(type, name, payload, version).
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace testsupport {

// Big-endian appends.
class BeBytes {
 public:
  BeBytes& U8(uint8_t v);
  BeBytes& U16(uint16_t v);
  BeBytes& U32(uint32_t v);
  BeBytes& F32(float v);
  BeBytes& Vec3(float x, float y, float z) { return F32(x).F32(y).F32(z); }
  BeBytes& Zero(uint32_t n);
  const std::vector<uint8_t>& Bytes() const { return b_; }

 private:
  std::vector<uint8_t> b_;
};

struct CoordPayload {
  float translation[3] = {0, 0, 0};
  float rotation[3] = {0, 0, 0};  // degrees
  float scale[3] = {1, 1, 1};
  float value = 1.0f;  // written from version 101
  uint16_t flags = 0;  // written from version 103
  std::vector<uint8_t> Bytes(uint16_t version) const;
};

std::vector<uint8_t> CameraPayload(uint16_t version, uint32_t setting, float viewAngle);

// 64-byte light record. `word32` is the alpha (float, old versions) or the
// light value (new point lights); `tail` holds the quaternion (directional)
// or offset x, y, z, paramA, paramB (point).
struct LightPayload {
  uint32_t coordIndex = 0;
  float color[4] = {0, 0, 0, 0};
  uint32_t word32 = 0;
  bool point = false;
  float tail[5] = {0, 0, 0, 0, 0};
  std::vector<uint8_t> Bytes() const;
};

std::vector<uint8_t> AmbientPayload(float r, float g, float b, float a);

struct ClumpPayload {
  struct Group {
    float value = 0.0f;
    std::vector<uint32_t> models;  // page-local indices, 0xFFFFFFFF = empty
  };
  uint32_t flags = 0;
  float boundsMin[3] = {0, 0, 0}, boundsMax[3] = {0, 0, 0};  // with flags bit 1
  std::vector<uint16_t> parents;
  std::vector<uint32_t> coords;  // page-local indices
  std::vector<Group> groups, extraGroups;
  uint16_t referenceCoord = 0xFFFF;  // written from version 115
  std::vector<uint8_t> Bytes(uint16_t version) const;
};

// Model hit mesh: parts of triangles (nine floats each). `total` defaults
// to the sum of the parts' counts.
struct ModelHitPayload {
  struct Part {
    uint32_t attribute = 0;
    int32_t attribute2 = 0;  // written from version 122
    std::vector<std::vector<float>> triangles;
  };
  std::vector<Part> parts;
  int64_t total = -1;
  std::vector<uint8_t> Bytes(uint16_t version) const;
};

// Billboard header and raw track words (written as given).
struct BillboardPayload {
  uint32_t modelIndex = 0;
  uint32_t trackFlags = 0;
  uint16_t frameCount = 0;
  uint32_t frameTicks = 0;
  std::vector<uint32_t> words;
  std::vector<uint8_t> Bytes(uint16_t version) const;
};

// Primitive vertex array: the 16-byte header, then the vertex data as
// big-endian 32-bit words.
std::vector<uint8_t> PrimitiveVertexPayload(uint32_t value, uint32_t format, uint32_t stride, uint32_t count,
                                            const std::vector<uint32_t>& words);

// Primitive batch over a primitive vertex chunk: the header, the template's
// render-state bits, shader id and texture level, and one record per
// sub-batch (the coord index of its node and its vertex count).
struct BatchPayload {
  uint32_t clump = 0, material = 0, vertex = 0;  // page-local indices
  uint16_t kind = 0, batchFlags = 0, drawFlags = 0;
  uint8_t drawValue = 0, drawKind = 0;  // written from version 119
  int32_t batchInt = 0;                 // written from version 119
  uint32_t renderStateBits = 0, shaderId = 0;
  float textureLevel = 0.0f;
  uint32_t extra[2] = {0, 0};                             // written for kind 1
  std::vector<std::pair<uint32_t, uint32_t>> subBatches;  // index value, vertex count
  std::vector<uint8_t> Bytes(uint16_t version) const;
};

// Model vertex block: its u32 size, then the bytes as given.
std::vector<uint8_t> ModelVertexPayload(const std::vector<uint8_t>& block);

// Morph list: primitive form (with value, 12-byte records) or model form.
std::vector<uint8_t> MorphPayload(bool primitive, uint32_t value, uint32_t target,
                                  const std::vector<std::pair<uint32_t, float>>& records);

}  // namespace testsupport
