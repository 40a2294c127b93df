#include "model/zokxchunkcoord.h"

#include <cmath>
#include <cstring>

#include "memory/zokxmemory.h"
#include "model/zokxcamera.h"
#include "model/zokxlight.h"
#include "tgbin/zokxobjecttable.h"
#include "tgbin/zokxtgbinparser.h"
#include "model/zokxtransformnode.h"
#include "tgbin/zokxbinarystream.h"

namespace {
constexpr float kDegToRad = 3.1415927f / 180.0f;

float SwappedFloat(const uint8_t* p) {
  const uint32_t w = zokxReadBE32(p);
  float f;
  std::memcpy(&f, &w, 4);
  return f;
}
zokxVector3 SwappedVector3(const uint8_t* p) {
  return zokxVector3(SwappedFloat(p), SwappedFloat(p + 4), SwappedFloat(p + 8));
}
zokxVector4 SwappedVector4(const uint8_t* p) {
  return zokxVector4(SwappedFloat(p), SwappedFloat(p + 4), SwappedFloat(p + 8), SwappedFloat(p + 12));
}
}  // namespace

zokxMatrix44& zokxChunkCoord::BuildLocal(zokxMatrix44& out, const zokxVector3& t, const zokxVector3& r,
                                         const zokxVector3& s) {
  zokxMatrix44 rot;
  zokxMatrix44::RotationZYX(rot, r.z * kDegToRad, r.y * kDegToRad, r.x * kDegToRad);
  zokxMatrix44::Translation(out, t);
  zokxMatrix44::Multiply(out, out, rot);
  return zokxMatrix44::ScaleLocal(out, s, out);
}

void* zokxChunkCoord::CreateInstance(zokxObjectTable* owner) { return ZOKX_NEW zokxTransformNode(this, owner); }

uint32_t zokxChunkCoord::Load(zokxTgbinParser*, zokxBinaryStream* stream, uint16_t version) {
  uint8_t raw[36];
  uint32_t got = stream->Read(raw, 36);
  if (got != 36) return got;
  translation = SwappedVector3(raw);
  rotation = SwappedVector3(raw + 12);
  scale = SwappedVector3(raw + 24);
  nodeFlags = 0;
  translationLength = std::fabs(translation.Length());
  value = 1.0f;
  if (version >= 101) {
    uint8_t w[4];
    const uint32_t n = stream->Read(w, 4);
    got += n;
    if (n != 4) return got;
    value = SwappedFloat(w);
  }
  if (version >= 103) {
    uint8_t h[2];
    const uint32_t n = stream->Read(h, 2);
    got += n;
    if (n != 2) return got;
    nodeFlags = zokxReadBE16(h);
  }
  BuildLocal(localMatrix, translation, rotation, scale);
  zokxMatrix44::Transposed(localMatrix, localMatrixT);
  return got;
}

void* zokxChunkCamera::CreateInstance(zokxObjectTable* owner) { return ZOKX_NEW zokxCamera(this, owner); }

uint32_t zokxChunkCamera::Load(zokxTgbinParser*, zokxBinaryStream* stream, uint16_t version) {
  setting = 0;
  viewAngle = 45.0f;
  if (version <= 113) return 0;
  uint8_t raw[8];
  const uint32_t got = stream->Read(raw, 8);
  if (got != 8) return got;
  setting = zokxReadBE32(raw);
  viewAngle = SwappedFloat(raw + 4);
  return got;
}

bool zokxChunkLightBase::ReadRecord(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t version, uint8_t* raw) {
  if (stream->Read(raw, 64) != 64) return false;
  color = SwappedVector4(raw + 16);
  if (version <= 117) {
    color.w = SwappedFloat(raw + 32);
    lightValue = -1;
  } else {
    lightValue = static_cast<int32_t>(zokxReadBE32(raw + 32));
  }
  coordEntry = parser->GetMapEntry(zokxReadBE32(raw));
  intensity = color.w;
  return true;
}

void* zokxChunkLightDirc::CreateInstance(zokxObjectTable* owner) { return ZOKX_NEW zokxLightDirectional(this, owner); }

void* zokxChunkLightPoint::CreateInstance(zokxObjectTable* owner) { return ZOKX_NEW zokxLightPoint(this, owner); }

void* zokxChunkAmbient::CreateInstance(zokxObjectTable* owner) { return ZOKX_NEW zokxLightAmbient(this, owner); }

uint32_t zokxChunkLightDirc::Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t version) {
  lightKind = 2;
  uint8_t raw[64];
  if (!ReadRecord(parser, stream, version, raw)) return 0;
  lightValue = -1;
  rotation = SwappedVector4(raw + 48);
  return 64;
}

uint32_t zokxChunkLightPoint::Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t version) {
  lightKind = 3;
  uint8_t raw[64];
  if (!ReadRecord(parser, stream, version, raw)) return 0;
  offset = SwappedVector3(raw + 36);
  paramA = SwappedFloat(raw + 48);
  paramB = SwappedFloat(raw + 52);
  return 64;
}

// The colour is big-endian like every other float of the container.
uint32_t zokxChunkAmbient::Load(zokxTgbinParser*, zokxBinaryStream* stream, uint16_t) {
  uint8_t raw[16];
  const uint32_t got = stream->Read(raw, 16);
  if (got != 16) return got;
  color = SwappedVector4(raw);
  return got;
}
