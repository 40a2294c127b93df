#include "model/zokxlight.h"

#include <cstring>

#include "math/zokxquaternion.h"
#include "model/zokxchunkcoord.h"
#include "model/zokxtransformnode.h"
#include "tgbin/zokxobjecttable.h"
#include "tgbin/zokxtgbindocument.h"

namespace {
// The direction a directional light shines along before its rotation.
const zokxVector3 kBaseLightDirection(0.0f, 0.0f, -1.0f);

enum : uint32_t {
  kKeyColor = 1,
  kKeyIntensity = 2,
  kKeyPositionOrRotation = 4,
  kKeyRangeStart = 8,
  kKeyRangeEnd = 16,
};

float ReadFloat(const uint8_t*& cursor) {
  float v;
  std::memcpy(&v, cursor, 4);
  cursor += 4;
  return v;
}
uint32_t ReadFlags(const void* key, const uint8_t*& cursor) {
  cursor = static_cast<const uint8_t*>(key);
  uint32_t flags;
  std::memcpy(&flags, cursor, 4);
  cursor += 4;
  return flags;
}
// The rotation matrix of the conjugate of q.
zokxMatrix44 ConjugateRotation(const zokxQuaternion& q) {
  zokxMatrix44 m;
  m.SetRotationFromQuaternion(q.Conjugated());
  return m;
}
}  // namespace

zokxLight::zokxLight(uint32_t lightKind) : kind(lightKind) {}

zokxLight::zokxLight(const zokxChunkLightBase* chunk, zokxObjectTable* table)
    : kind(chunk->lightKind), color(chunk->color), intensity(chunk->intensity), value(chunk->lightValue) {
  entry = chunk->entry;
  if (table == nullptr) return;
  if (chunk->coordEntry != nullptr)
    node = static_cast<zokxTransformNode*>(table->Find(&zokxChunkTypeCoord, chunk->coordEntry->GetNameKey()));
  table->Add(this);
}

void zokxLight::Update(const zokxMatrix44*) {}
void zokxLight::ApplyKey(const void*) {}

void zokxLight::ReadColor(uint32_t flags, const uint8_t*& cursor) {
  color = zokxVector4(1, 1, 1, 1);
  if (!(flags & kKeyColor)) return;
  const float r = ReadFloat(cursor), g = ReadFloat(cursor), b = ReadFloat(cursor);
  color = zokxVector4(r, g, b, 1.0f);
}

void zokxLight::ReadIntensity(uint32_t flags, const uint8_t*& cursor) {
  intensity = (flags & kKeyIntensity) ? ReadFloat(cursor) : 1.0f;
}

zokxLightAmbient::zokxLightAmbient(const zokxChunkAmbient* chunk, zokxObjectTable* table) : zokxLight(kAmbient) {
  entry = chunk->entry;
  if (table != nullptr) table->Add(this);
  color = chunk->color;
}

void zokxLightAmbient::ApplyKey(const void* key) {
  if (key == nullptr) return;
  const uint8_t* cursor;
  const uint32_t flags = ReadFlags(key, cursor);
  ReadColor(flags, cursor);
  ReadIntensity(flags, cursor);
  Update(nullptr);
}

zokxLightDirectional::zokxLightDirectional(const zokxChunkLightDirc* chunk, zokxObjectTable* table)
    : zokxLight(chunk, table), rotation(ConjugateRotation(zokxQuaternion::FromVector4(chunk->rotation))) {
  Update(nullptr);
}

void zokxLightDirectional::Update(const zokxMatrix44* matrix) {
  zokxMatrix44 w;
  if (node != nullptr)
    w = node->GetWorldMatrix();
  else if (matrix != nullptr)
    w = *matrix;
  else if (parentMatrix != nullptr)
    w = *parentMatrix;
  w.SetTranslation(0.0f, 0.0f, 0.0f);
  zokxMatrix44 r;
  zokxMatrix44::Multiply(w, r, rotation);
  zokxMatrix44::TransformPoint(r, direction, kBaseLightDirection);
  direction.Normalize();
}

void zokxLightDirectional::ApplyKey(const void* key) {
  if (key == nullptr) return;
  const uint8_t* cursor;
  const uint32_t flags = ReadFlags(key, cursor);
  ReadColor(flags, cursor);
  ReadIntensity(flags, cursor);
  rotation = zokxMatrix44();
  if (flags & kKeyPositionOrRotation) {
    const float x = ReadFloat(cursor), y = ReadFloat(cursor), z = ReadFloat(cursor), w = ReadFloat(cursor);
    rotation = ConjugateRotation(zokxQuaternion(x, y, z, w));
  }
  Update(nullptr);
}

zokxLightPoint::zokxLightPoint(const zokxChunkLightPoint* chunk, zokxObjectTable* table)
    : zokxLight(chunk, table),
      localPosition(chunk->offset),
      worldPosition(chunk->offset),
      rangeStart(chunk->paramA),
      rangeEnd(chunk->paramB) {}

void zokxLightPoint::Update(const zokxMatrix44* matrix) {
  zokxMatrix44 w;
  const zokxMatrix44* outer = matrix != nullptr ? matrix : parentMatrix;
  if (outer != nullptr) zokxMatrix44::Multiply(w, w, *outer);
  if (node != nullptr) zokxMatrix44::Multiply(w, w, node->GetWorldMatrix());
  zokxMatrix44::TranslateLocal(w, localPosition, w);
  worldPosition = w.GetTranslation();
}

void zokxLightPoint::ApplyKey(const void* key) {
  if (key == nullptr) return;
  const uint8_t* cursor;
  const uint32_t flags = ReadFlags(key, cursor);
  ReadColor(flags, cursor);
  localPosition = zokxVector3(0, 0, 0);
  if (flags & kKeyPositionOrRotation) {
    const float x = ReadFloat(cursor), y = ReadFloat(cursor), z = ReadFloat(cursor);
    localPosition = zokxVector3(x, y, z);
  }
  ReadIntensity(flags, cursor);
  rangeStart = (flags & kKeyRangeStart) ? ReadFloat(cursor) : 0.0f;
  rangeEnd = (flags & kKeyRangeEnd) ? ReadFloat(cursor) : 0.0f;
  Update(nullptr);
}
