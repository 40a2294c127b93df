#include "zodbuilder.h"

#include <algorithm>
#include <cstring>

namespace testsupport {

namespace {

void Put(std::vector<uint8_t>& b, uint32_t at, uint64_t v, int bytes, bool be) {
  for (int i = 0; i < bytes; ++i) b[at + i] = uint8_t(v >> (8 * (be ? bytes - 1 - i : i)));
}
uint32_t Bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  return u;
}

// Sizes of the stored blocks of a mesh's codes (written apart from the
// engine's decode so that tests compare two readings of the format).
struct Blocks {
  uint32_t position = 0, normal = 0, normalUnit = 4, color = 0, colorUnit = 1, uv = 0, uvUnit = 4, uvCount = 0,
           skin = 0;
};
Blocks BlocksOf(uint8_t vertexCode, uint8_t uvCode) {
  Blocks b;
  static const uint32_t kNormal[8] = {0, 16, 32, 48, 4, 12, 8, 24};
  const uint32_t low = vertexCode & 0xF;
  if (low < 8) {
    b.position = low < 4 ? 16 : 12;
    b.normal = kNormal[low];
    b.normalUnit = low >= 6 ? 2 : 4;
  }
  if (vertexCode >= 16 && vertexCode < 32) b.skin = 32;
  if (uvCode) {
    const uint32_t u = uvCode & 0xF;
    b.uvCount = uvCode >> 4;
    if (u < 6) {
      b.uv = (u & 1) ? 8 : 4;
      b.uvUnit = (u & 1) ? 4 : 2;
      b.color = u < 2 ? 0 : u < 4 ? 4 : 8;
      b.colorUnit = u < 4 ? 1 : 2;
    }
  }
  return b;
}

void SwapUnits(uint8_t* p, uint32_t bytes, uint32_t unit) {
  if (unit <= 1) return;
  for (uint32_t i = 0; i + unit <= bytes; i += unit) std::reverse(p + i, p + i + unit);
}

// Swaps one stream of a mesh from the machine's order to big-endian.
void SwapStream(std::vector<uint8_t>& s, const Blocks& b, bool skinned, int stream) {
  const uint32_t stride =
      stream == 2 ? b.position + b.normal + b.skin : (skinned ? 0 : b.position + b.normal) + b.color + b.uv * b.uvCount;
  if (stride == 0) return;
  for (size_t v = 0; v + stride <= s.size(); v += stride) {
    uint8_t* p = s.data() + v;
    if (stream == 2 || !skinned) {
      SwapUnits(p, b.position, 4);
      p += b.position;
      SwapUnits(p, b.normal, b.normalUnit);
      p += b.normal;
    }
    if (stream == 2) {
      SwapUnits(p, b.skin, 4);
      continue;
    }
    SwapUnits(p, b.color, b.colorUnit);
    p += b.color;
    for (uint32_t u = 0; u < b.uvCount; ++u, p += b.uv) SwapUnits(p, b.uv, b.uvUnit);
  }
}

uint32_t Align(uint32_t v, uint32_t a) { return (v + a - 1) / a * a; }

}  // namespace

void ZodAppendF32(std::vector<uint8_t>& out, float v) { ZodAppendU32(out, Bits(v)); }
void ZodAppendU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void ZodAppendU16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
void ZodAppendU8(std::vector<uint8_t>& out, uint8_t v) { out.push_back(v); }

void ZodPut16(std::vector<uint8_t>& block, uint32_t at, uint16_t v, bool be) { Put(block, at, v, 2, be); }
void ZodPut32(std::vector<uint8_t>& block, uint32_t at, uint32_t v, bool be) { Put(block, at, v, 4, be); }

std::vector<uint8_t> BuildZodBlock(const ZodModel& model, bool be, ZodOffsets* offsets) {
  ZodOffsets o;
  // Section 0: group table, mesh records, then materials with their entries.
  const uint32_t groupTable = 48;
  uint32_t meshCount = 0;
  for (const ZodGroup& g : model.groups) meshCount += uint32_t(g.meshes.size());
  uint32_t at = groupTable + 48 * uint32_t(model.groups.size()) + 48 * meshCount;
  std::string strings;
  struct ParamPlace {
    uint32_t at, size, name;
  };
  std::vector<ParamPlace> params;
  for (const ZodGroup& g : model.groups)
    for (const ZodMesh& m : g.meshes)
      for (const ZodMaterial& mat : m.materials) {
        o.materialRecords.push_back(at);
        at += 32 + 24 * uint32_t(mat.textures.size());
        const size_t n = std::max<size_t>(mat.params.size(), 1);
        for (size_t i = 0; i < n; ++i) {
          const ZodParam empty;
          const ZodParam& p = i < mat.params.size() ? mat.params[i] : empty;
          const uint32_t size = 16 + 4 * uint32_t(p.values.size());
          params.push_back({at, i + 1 < n ? size : 0, uint32_t(strings.size())});
          o.paramRecords.push_back(at);
          strings += p.name;
          strings += '\0';
          at += size;
        }
      }
  const uint32_t size0 = at - 48;
  // Section 1: indices, mesh after mesh, padded to 16.
  uint32_t indexBytes = 0;
  for (const ZodGroup& g : model.groups)
    for (const ZodMesh& m : g.meshes) indexBytes += 2 * uint32_t(m.indices.size());
  const uint32_t size1 = Align(indexBytes, 16);
  uint32_t size2 = 0, size3 = 0;
  for (const ZodGroup& g : model.groups)
    for (const ZodMesh& m : g.meshes) {
      size2 += Align(uint32_t(m.stream1.size()), 4);
      size3 += Align(uint32_t(m.stream2.size()), 4);
    }
  o.section[0] = 48;
  o.section[1] = 48 + size0;
  o.section[2] = o.section[1] + size1;
  o.section[3] = o.section[2] + size2;
  o.strings = o.section[3] + size3;
  const uint32_t total = Align(o.strings + uint32_t(strings.size()), 4);
  std::vector<uint8_t> b(total, 0);
  std::memcpy(b.data(), "ZOD\0", 4);
  Put(b, 4, total, 4, be);
  Put(b, 10, model.groups.size(), 2, be);
  Put(b, 14, model.value14, 2, be);
  Put(b, 16, size0, 4, be);
  Put(b, 20, size1, 4, be);
  Put(b, 24, size2, 4, be);
  Put(b, 28, size3, 4, be);
  for (int i = 0; i < 4; ++i) Put(b, 32 + 4 * i, Bits(model.sphere[i]), 4, be);
  std::memcpy(b.data() + o.strings, strings.data(), strings.size());

  uint32_t mesh = groupTable + 48 * uint32_t(model.groups.size());
  uint32_t indexAt = 0, s1 = 0, s2 = 0;
  size_t material = 0, param = 0;
  for (size_t gi = 0; gi < model.groups.size(); ++gi) {
    const ZodGroup& g = model.groups[gi];
    const uint32_t gr = groupTable + 48 * uint32_t(gi);
    for (int i = 0; i < 4; ++i) Put(b, gr + 4 * i, Bits(g.sphere[i]), 4, be);
    for (int i = 0; i < 3; ++i) Put(b, gr + 16 + 4 * i, Bits(g.sortPoint[i]), 4, be);
    Put(b, gr + 28, Bits(g.depthBias), 4, be);
    Put(b, gr + 38, g.flags, 2, be);
    Put(b, gr + 40, g.paletteIndex, 2, be);
    Put(b, gr + 42, g.meshes.size(), 2, be);
    Put(b, gr + 44, mesh, 4, be);
    for (const ZodMesh& m : g.meshes) {
      o.meshRecords.push_back(mesh);
      const Blocks blocks = BlocksOf(m.vertexCode, m.uvCode);
      const bool skinned = blocks.skin != 0;
      Put(b, mesh + 0, indexAt, 4, be);
      Put(b, mesh + 4, s1, 4, be);
      Put(b, mesh + 8, s2, 4, be);
      Put(b, mesh + 12, m.vertexCount, 2, be);
      b[mesh + 14] = m.vertexCode;
      b[mesh + 15] = m.uvCode;
      Put(b, mesh + 32, m.indices.size(), 2, be);
      Put(b, mesh + 34, uint16_t(m.value34 | (skinned ? 4 : 0)), 2, be);
      for (size_t k = 0; k < m.materials.size() && k < 4; ++k) {
        const ZodMaterial& mat = m.materials[k];
        const uint32_t r = o.materialRecords[material + k];
        Put(b, mesh + 16 + 4 * uint32_t(k), r, 4, be);
        Put(b, r, mat.shaderId, 4, be);
        Put(b, r + 8, mat.flags, 2, be);
        Put(b, r + 10, mat.textures.size(), 2, be);
        Put(b, r + 12, mat.blendCodes, 2, be);
        Put(b, r + 14, mat.value14, 2, be);
        Put(b, r + 16, mat.value16, 2, be);
        Put(b, r + 18, mat.cull, 2, be);
        Put(b, r + 24, Bits(mat.slopeBias), 4, be);
        Put(b, r + 28, Bits(mat.depthBias), 4, be);
        for (size_t t = 0; t < mat.textures.size(); ++t) {
          const ZodTexture& tex = mat.textures[t];
          const uint32_t e = r + 32 + 24 * uint32_t(t);
          Put(b, e, tex.id, 4, be);
          Put(b, e + 10, tex.value10, 2, be);
          b[e + 12] = tex.address[0];
          b[e + 13] = tex.address[1];
          b[e + 14] = tex.address[2];
          b[e + 15] = tex.filterG;
          b[e + 16] = tex.filterF;
          Put(b, e + 20, tex.lodBias, 4, be);
        }
        const size_t n = std::max<size_t>(mat.params.size(), 1);
        for (size_t i = 0; i < n; ++i, ++param) {
          const ParamPlace& pp = params[param];
          const ZodParam empty;
          const ZodParam& p = i < mat.params.size() ? mat.params[i] : empty;
          Put(b, pp.at, pp.size, 4, be);
          Put(b, pp.at + 4, pp.name, 4, be);
          Put(b, pp.at + 8, p.value8, 2, be);
          b[pp.at + 11] = uint8_t(p.values.size());
          for (size_t v = 0; v < p.values.size(); ++v) Put(b, pp.at + 16 + 4 * uint32_t(v), p.values[v], 4, be);
        }
      }
      // Materials beyond four are not referenced but keep their places.
      material += m.materials.size();
      for (size_t k = 4; k < m.materials.size(); ++k) param += std::max<size_t>(m.materials[k].params.size(), 1);
      for (size_t i = 0; i < m.indices.size(); ++i)
        Put(b, o.section[1] + indexAt + 2 * uint32_t(i), m.indices[i], 2, be);
      indexAt += 2 * uint32_t(m.indices.size());
      std::vector<uint8_t> v1 = m.stream1, v2 = m.stream2;
      if (be) {
        SwapStream(v1, blocks, skinned, 1);
        SwapStream(v2, blocks, skinned, 2);
      }
      std::copy(v1.begin(), v1.end(), b.begin() + o.section[2] + s1);
      std::copy(v2.begin(), v2.end(), b.begin() + o.section[3] + s2);
      s1 += Align(uint32_t(v1.size()), 4);
      s2 += Align(uint32_t(v2.size()), 4);
      mesh += 48;
    }
  }
  if (offsets) *offsets = o;
  return b;
}

// A closed box of half extents (x, y, z) standing on z = 0, in one colour,
// drawn from both faces without lighting; one strip, the faces joined by
// empty triangles.
std::vector<uint8_t> ZodColourBox(float hx, float hy, float hz, const uint8_t (&rgba)[4]) {
  ZodModel model;
  const float radius = hx + hy + hz;
  model.sphere[3] = radius;
  ZodGroup& group = model.groups.emplace_back();
  group.sphere[3] = radius;
  ZodMesh& mesh = group.meshes.emplace_back();
  mesh.vertexCode = 0x04;
  mesh.uvCode = 0x02;
  const float h[3] = {hx, hy, hz};
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {-1.0f, 1.0f}) {
      const int u = (axis + 1) % 3, v = (axis + 2) % 3;
      const uint16_t first = mesh.vertexCount;
      if (!mesh.indices.empty()) {
        mesh.indices.push_back(mesh.indices.back());
        mesh.indices.push_back(first);
      }
      const float corners[4][2] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
      for (const auto& c : corners) {
        float at[3];
        at[axis] = sign * h[axis];
        at[u] = c[0] * h[u];
        at[v] = c[1] * h[v];
        at[2] += hz;  // standing on the ground
        for (float f : at) ZodAppendF32(mesh.stream1, f);
        ZodAppendU32(mesh.stream1, 0);
        for (uint8_t b : rgba) ZodAppendU8(mesh.stream1, b);
        mesh.indices.push_back(static_cast<uint16_t>(mesh.vertexCount));
        mesh.vertexCount = static_cast<uint16_t>(mesh.vertexCount + 1);
      }
    }
  }
  ZodMaterial material;
  material.shaderId = 0xBAD;  // no shader of that id: the plain vertex-colour one
  material.cull = 0x408;
  mesh.materials.push_back(material);
  return BuildZodBlock(model, true);
}

}  // namespace testsupport
