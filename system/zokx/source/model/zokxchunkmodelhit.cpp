#include "model/zokxchunkmodelhit.h"

#include <cmath>
#include <cstring>

#include "memory/zokxmemory.h"
#include "tgbin/zokxtgbinparser.h"
#include "tgbin/zokxbinarystream.h"

namespace {
constexpr float kHuge = 3.4028235e38f;

void Sub(const float* a, const float* b, float* out) {
  for (int i = 0; i < 3; ++i) out[i] = a[i] - b[i];
}
float Len(const float* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// Normalised edge with fourth value 1; returns the length.
float Edge(const float* to, const float* from, float* out) {
  Sub(to, from, out);
  const float l = Len(out);
  if (l > 0)
    for (int i = 0; i < 3; ++i) out[i] /= l;
  out[3] = 1.0f;
  return l;
}

void Widen(float* mn, float* mx, const float* tmn, const float* tmx) {
  for (int i = 0; i < 3; ++i) {
    if (tmn[i] < mn[i]) mn[i] = tmn[i];
    if (tmx[i] > mx[i]) mx[i] = tmx[i];
  }
}
}  // namespace

uint32_t zokxChunkModelHit::SurfaceClass(const float n[3]) {
  float a = std::atan2(n[2], std::sqrt(n[0] * n[0] + n[1] * n[1]));
  // A normal of non-finite vertices has no angle: it counts like a
  // degenerate one (angle 0, a wall) instead of reaching the integer cast.
  if (!(a >= -3.1415927f && a <= 3.1415927f)) a = 0.0f;
  const int32_t whole = static_cast<int32_t>((a + 3.1415927f) * 32768.0f / 3.1415927f) - 32768;
  const int16_t w = static_cast<int16_t>(whole);
  if (w >= 7169 && w <= 25599) return kClassFloor;
  const uint16_t shifted = static_cast<uint16_t>(w + 24575);
  if (shifted <= 16382) return kClassCeiling;
  return kClassWall;
}

void zokxModelHitTriangle::Build(zokxModelHitTriangle* record, const float v[9], uint32_t first, uint32_t second) {
  zokxModelHitTriangle& tri = *record;
  for (int i = 0; i < 3; ++i) {
    tri.v0[i] = v[i];
    tri.v1[i] = v[3 + i];
    tri.v2[i] = v[6 + i];
    tri.minimum[i] = std::fmin(std::fmin(v[i], v[3 + i]), v[6 + i]);
    tri.maximum[i] = std::fmax(std::fmax(v[i], v[3 + i]), v[6 + i]);
  }
  tri.v0[3] = tri.v1[3] = tri.v2[3] = 1.0f;
  float e1[3], e2[3];
  Sub(tri.v1, tri.v0, e1);
  Sub(tri.v2, tri.v0, e2);
  float n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
  const float l = Len(n);
  if (l > 0) {
    for (int i = 0; i < 3; ++i) tri.normal[i] = n[i] / l;
  }
  tri.normal[3] = 1.0f;
  tri.attribute = (zokxChunkModelHit::SurfaceClass(tri.normal) << 29) | (first & 0x1FFFFFFFu);
  tri.attribute2 = static_cast<int32_t>(second);
  const float* nn = tri.normal;
  tri.planeDistance = -(nn[0] * tri.v0[0] + nn[1] * tri.v0[1] + nn[2] * tri.v0[2]);
  tri.edgeLength[0] = Edge(tri.v1, tri.v0, tri.edge0);
  tri.edgeLength[1] = Edge(tri.v2, tri.v1, tri.edge1);
  tri.edgeLength[2] = Edge(tri.v0, tri.v2, tri.edge2);
}

zokxChunkModelHit::~zokxChunkModelHit() { zokxDelete(hitMesh); }

uint32_t zokxChunkModelHit::Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t version) {
  const uint32_t start = stream->Tell();
  uint8_t h[8];
  if (stream->Read(h, 8) != 8) return stream->Tell() - start;
  const uint32_t partCount = zokxReadBE32(h);
  const uint32_t total = zokxReadBE32(h + 4);
  const uint32_t partHeader = version > 121 ? 16 : 8;
  // Every part and triangle needs its bytes in the file.
  if (uint64_t(partCount) * partHeader + uint64_t(total) * 36 > parser->GetRemaining()) {
    parser->Fail();
    return stream->Tell() - start;
  }
  const uint64_t size = 40 + 40 * uint64_t(partCount) + 164 * uint64_t(total);
  auto* block = static_cast<uint8_t*>(zokxMemAlloc(size, kZokxAllocRaw, __FILE__, __LINE__));
  if (!block) {
    parser->Fail();
    return stream->Tell() - start;
  }
  std::memset(block, 0, size);
  auto* mesh = reinterpret_cast<zokxModelHitData*>(block);
  mesh->parts = reinterpret_cast<zokxModelHitGroup*>(block + 40);
  auto* next = reinterpret_cast<zokxModelHitTriangle*>(block + 40 + 40 * uint64_t(partCount));
  uint32_t used = 0;
  float mn[3] = {kHuge, kHuge, kHuge}, mx[3] = {-kHuge, -kHuge, -kHuge};
  for (uint32_t p = 0; p < partCount; ++p) {
    uint8_t ph[16];
    if (stream->Read(ph, partHeader) != partHeader) {
      zokxDelete(block);
      return stream->Tell() - start;
    }
    const uint32_t count = zokxReadBE32(ph);
    const uint32_t attr = zokxReadBE32(ph + 4);
    const int32_t attr2 = partHeader == 16 ? static_cast<int32_t>(zokxReadBE32(ph + 8)) : 0;
    if (count > total - used) {  // the block has room for `total` records only
      zokxDelete(block);
      parser->Fail();
      return stream->Tell() - start;
    }
    zokxModelHitGroup& part = mesh->parts[p];
    part.triangles = next;
    float pmn[3] = {kHuge, kHuge, kHuge}, pmx[3] = {-kHuge, -kHuge, -kHuge};
    for (uint32_t t = 0; t < count; ++t, ++next, ++used) {
      float v[9];
      if (stream->Read(v, 36) != 36) {
        zokxDelete(block);
        return stream->Tell() - start;
      }
      zorxByteSwap32Array(v, 9);
      zokxModelHitTriangle::Build(next, v, attr, static_cast<uint32_t>(attr2));
      Widen(pmn, pmx, next->minimum, next->maximum);
    }
    std::memcpy(part.minimum, pmn, 12);
    std::memcpy(part.maximum, pmx, 12);
    part.triangleCount = count;
    Widen(mn, mx, pmn, pmx);
  }
  std::memcpy(mesh->minimum, mn, 12);
  std::memcpy(mesh->maximum, mx, 12);
  mesh->partCount = partCount;
  hitMesh = mesh;
  return stream->Tell() - start;
}
