#include "effects/zokxeffect.h"

#include <cfloat>
#include <cmath>

#include "math/zokxmathutil.h"
#include "model/zokxtransformnode.h"

namespace {
constexpr float kHalfPi = 1.5707964f;
}  // namespace

int32_t zokxEffect::Init(int32_t slotIndex) {
  (void)slotIndex;
  return 0;
}

int32_t zokxEffect::Step() { return 0; }

int32_t zokxEffect::Draw() { return 0; }

int32_t zokxEffect::ApplyParam(const zokxEffectParam* record) {
  (void)record;
  return 0;
}

int32_t zokxEffect::SetPosition(const zokxVector3* v) {
  previousPosition = position;
  position = *v;
  flags = (flags & ~kMatrixMode) | kPositioned;
  return 1;
}

int32_t zokxEffect::SetOffset(const zokxVector3* v) {
  previousPosition = position;
  offset = *v;
  return 1;
}

int32_t zokxEffect::SetDirection(const zokxVector3* v) {
  const float length = v->Length();
  if (!(length > FLT_MIN)) return 0;
  const zokxVector3 d(-v->x / length, -v->y / length, -v->z / length);
  const float yaw = zokxWrapAngle(std::atan2(d.y, d.x) - kHalfPi);
  const float pitch = std::atan2(d.z, std::sqrt(d.x * d.x + d.y * d.y));
  zokxMatrix44::RotationYXZ(directionMatrix, 0.0f, pitch, yaw);
  return 1;
}

int32_t zokxEffect::SetRotation(const zokxVector3* v) {
  rotationAngles = *v;
  zokxMatrix44::RotationZYX(rotationMatrix, v->z, v->y, v->x);
  return 1;
}

int32_t zokxEffect::SetScale(const zokxVector3* v) {
  scale = *v;
  return 1;
}

int32_t zokxEffect::SetMatrix(const zokxMatrix44* m) {
  worldMatrix = *m;
  flags = (flags & ~kPositioned) | kMatrixMode;
  return 1;
}

int32_t zokxEffect::SetParentCoord(zokxTransformNode* node) {
  parentCoord = node;
  return 1;
}

int32_t zokxEffect::SetPositionCoord(zokxTransformNode* node) {
  positionCoord = node;
  return 1;
}

int32_t zokxEffect::SetPattern(int32_t index) {
  (void)index;
  return 0;
}

int32_t zokxEffect::PlayFrom(int32_t frame) {
  (void)frame;
  return 0;
}

int32_t zokxEffect::AdvanceFrames(int32_t frames) {
  (void)frames;
  return 0;
}

void zokxEffect::SetPaused(int32_t on) { (void)on; }

void zokxEffect::SetHidden(int32_t on) { (void)on; }

void zokxEffect::StartFadeOut(int32_t frames) { (void)frames; }

int32_t zokxEffect::GetAnmCount() const { return 0; }

zokxAnmBase* zokxEffect::GetAnm(int32_t index) const {
  (void)index;
  return nullptr;
}

int32_t zokxEffect::GetPosition(zokxVector3* out) const {
  *out = position;
  return 1;
}

void zokxEffect::OnStop(int32_t fadeFrames) { (void)fadeFrames; }

void zokxEffect::FollowPlacement(bool withScale) {
  if (frozen != 0) return;
  const bool matrixMode = (flags & kMatrixMode) != 0;
  zokxMatrix44 m = worldMatrix;
  if (!matrixMode && parentCoord != nullptr) m = parentCoord->GetWorldMatrix();
  if (positionCoord != nullptr) m.SetTranslation(positionCoord->GetWorldMatrix().GetTranslation());
  zokxVector3 turned;
  zokxMatrix44::TransformVector(m, turned, offset);
  const zokxVector3 t = m.GetTranslation();
  m.SetTranslation(t.x + turned.x, t.y + turned.y, t.z + turned.z);
  if (withScale && !matrixMode && (flags & kApplyScale) != 0) zokxMatrix44::ScaleLocal(m, scale, m);
  worldMatrix = m;
}

int32_t zokxEffect::Update() {
  drawable = 1;
  if (delay > 0) {
    --delay;
    drawable = 0;
    return 1;
  }
  if (transformEnabled != 0) {
    if ((flags & kMatrixMode) == 0 && parentCoord == nullptr) {
      const zokxVector3 at(position.x + offset.x, position.y + offset.y, position.z + offset.z);
      zokxMatrix44 m;
      zokxMatrix44::Translation(m, at);
      zokxMatrix44::Multiply(m, m, rotationMatrix);
      zokxMatrix44::Multiply(m, m, directionMatrix);
      if ((flags & kApplyScale) != 0) zokxMatrix44::ScaleLocal(m, scale, m);
      worldMatrix = m;
    } else {
      FollowPlacement(true);
    }
  }
  const int32_t result = Step();
  ++frameCounter;
  return result;
}

int32_t zokxEffect::UpdateNow() {
  if (parentCoord != nullptr || (flags & kMatrixMode) != 0) FollowPlacement(false);
  const int32_t result = Step();
  ++frameCounter;
  return result;
}

int32_t zokxEffect::DrawIfReady() {
  if (delay <= 0 && drawable != 0) return Draw();
  return 1;
}

int32_t zokxEffect::InitInSlot(int32_t index) {
  slotIndex = index;
  return Init(index);
}

int32_t zokxEffect::ApplyEngineParam(const zokxEffectParam* record) {
  if (record == nullptr) return 0;
  if (record->kind == zokxEffectParam::kKindEngine) {
    switch (record->subKind) {
      case zokxEffectParam::kSpeed: speed = record->floatValue; return 1;
      case zokxEffectParam::kPattern: return SetPattern(record->intValue);
      case zokxEffectParam::kDelay: delay = record->intValue; return 1;
      case zokxEffectParam::kPlayFrom: return PlayFrom(record->intValue);
      case zokxEffectParam::kAdvance: return AdvanceFrames(record->intValue);
      default: break;
    }
  }
  return ApplyParam(record);
}

void zokxEffect::Carry(const zokxVector3& delta) {
  position = zokxVector3(position.x + delta.x, position.y + delta.y, position.z + delta.z);
  const zokxVector3 t = worldMatrix.GetTranslation();
  worldMatrix.SetTranslation(t.x + delta.x, t.y + delta.y, t.z + delta.z);
}
