#include "object/zosclistener.h"

#include <cstring>

#include "object/zoscglobals.h"

namespace {

constexpr float kListenerDegrees = 57.295776f;
constexpr float kListenerTwoPi = 6.2831855f;

bool ListenerSame(const zoscVec3& a, const zoscVec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

bool ListenerIsZero(const zoscVec3& a) { return a.x == 0.0f && a.y == 0.0f && a.z == 0.0f; }

zoscVec3 ListenerVector(const uint8_t* value, uint32_t valueSize) {
  float words[3] = {};
  std::memcpy(words, value, valueSize < 12 ? valueSize : 12);
  return {words[0], words[1], words[2]};
}

}  // namespace

zoscListener::zoscListener() { zoscMat44Identity(view_); }

zoscResult zoscListener::Update() {
  changed_ = dirty_;
  if (dirty_) {
    if (!matrixSet_ && !ListenerSame(target_, position_)) zoscMat44LookAt(view_, position_, target_, up_);
    dirty_ = false;
  }
  return kZoscOk;
}

zoscResult zoscListener::OnCommand(uint32_t code, const uint8_t* value, uint32_t valueSize) {
  switch (code) {
    case zoscFourCC("rele"): Release(); return kZoscOk;
    case zoscFourCC("pos "): {
      const zoscVec3 v = ListenerVector(value, valueSize);
      return SetPosition(v.x, v.y, v.z);
    }
    case zoscFourCC("velo"): {
      const zoscVec3 v = ListenerVector(value, valueSize);
      return SetVelocity(v.x, v.y, v.z);
    }
    case zoscFourCC("targ"): {
      const zoscVec3 v = ListenerVector(value, valueSize);
      return SetTarget(v.x, v.y, v.z);
    }
    case zoscFourCC("up  "): {
      const zoscVec3 v = ListenerVector(value, valueSize);
      return SetUp(v.x, v.y, v.z);
    }
    case zoscFourCC("mtx "): {
      if (valueSize < sizeof(zoscMat44::m)) return kZoscOk;
      zoscMat44 matrix;
      std::memcpy(matrix.m, value, sizeof(matrix.m));
      return SetMatrix(matrix);
    }
    case zoscFourCC("srmc"): {
      if (valueSize < sizeof(zoscRmic*)) return kZoscOk;
      zoscRmic* rmic = nullptr;
      std::memcpy(&rmic, value, sizeof(rmic));
      SetRmic(rmic);
      return kZoscOk;
    }
    default: return zoscObject::OnCommand(code, value, valueSize);
  }
}

zoscResult zoscListener::GetInfo(void* out) {
  auto* info = static_cast<zoscListenerInfo*>(out);
  info->position = position_;
  info->velocity = velocity_;
  info->target = target_;
  info->up = up_;
  info->id = Id();
  return kZoscOk;
}

zoscResult zoscListener::SetPosition(float x, float y, float z) {
  const zoscVec3 position = zoscConvertVector(x, y, z);
  if (ListenerSame(position, position_) && ListenerIsZero(velocity_)) return kZoscOk;
  if (!explicitVelocity_) {
    // Without a velocity of its own the listener moves by the difference
    // between two calls.
    if (hasPosition_) {
      zoscVec3Sub(velocity_, position, position_);
    } else {
      hasPosition_ = true;
    }
  }
  position_ = position;
  dirty_ = true;
  matrixSet_ = false;
  return kZoscOk;
}

zoscResult zoscListener::SetVelocity(float x, float y, float z) {
  const zoscVec3 velocity = zoscConvertVector(x, y, z);
  if (ListenerSame(velocity, velocity_)) return kZoscOk;
  velocity_ = velocity;
  dirty_ = true;
  matrixSet_ = false;
  explicitVelocity_ = true;
  return kZoscOk;
}

zoscResult zoscListener::SetTarget(float x, float y, float z) {
  const zoscVec3 target = zoscConvertVector(x, y, z);
  if (ListenerSame(target, target_)) return kZoscOk;
  target_ = target;
  dirty_ = true;
  matrixSet_ = false;
  return kZoscOk;
}

zoscResult zoscListener::SetUp(float x, float y, float z) {
  const zoscVec3 up = zoscConvertVector(x, y, z);
  if (ListenerSame(up, up_)) return kZoscOk;
  if (ListenerIsZero(up)) return kZoscOutOfRange;
  up_ = up;
  dirty_ = true;
  matrixSet_ = false;
  return kZoscOk;
}

zoscResult zoscListener::SetMatrix(const zoscMat44& matrix) {
  zoscMat44 converted = matrix;
  zoscConvertMatrix(converted);
  if (std::memcmp(converted.m, view_.m, sizeof(view_.m)) == 0 && ListenerIsZero(velocity_)) return kZoscOk;
  view_ = converted;
  dirty_ = true;
  matrixSet_ = true;
  return kZoscOk;
}

zoscResult zoscListener::ComputeSource(const zoscSourceState& source, zoscSourceParams* out) const {
  zoscSourceParams params;
  zoscVec3 local;
  zoscMat44TransformPoint(local, view_, source.position);
  if (zoscVec3IsNan(local)) {
    // No view matrix could be built (an up vector along the view): the
    // source keeps zeros and is reported invalid.
    *out = params;
    return kZoscOk;
  }
  params.listenerPosition = local;
  params.distance = zoscVec3Length(local);

  zoscVec3 relativeVelocity;
  zoscVec3Sub(relativeVelocity, source.velocity, velocity_);
  zoscVec3 away;
  zoscVec3Sub(away, source.position, position_);
  const float awayLength = zoscVec3Length(away);
  // A view matrix set directly need not stand on the stored position, so the
  // world-space distance can be 0 where the listener-space one is not.
  if (params.distance > 0.0f && zoscVec3Length(relativeVelocity) > 0.0f && awayLength > 0.0f) {
    const zoscVec3 unit{away.x / awayLength, away.y / awayLength, away.z / awayLength};
    params.radialSpeed = zoscVec3Dot(unit, relativeVelocity);
  }

  if (params.distance > 0.0f) {
    const zoscVec3 level{local.x, 0.0f, local.z};
    if (level.x == 0.0f && level.z == 0.0f) {
      // Straight above or below: the horizontal projection has no direction.
      params.elevation = local.y > 0.0f ? 90.0f : -90.0f;
    } else {
      params.elevation = zoscVec3Angle(level, local) * kListenerDegrees;
      if (local.y < 0.0f) params.elevation = -params.elevation;
    }
    params.listenerPosition.y = 0.0f;
    float azimuth = zoscVec3Angle(zoscVec3{0.0f, 0.0f, -1.0f}, level);
    if (local.x < 0.0f) azimuth = kListenerTwoPi - azimuth;
    params.azimuth = azimuth * kListenerDegrees;
    if (source.directionSet) {
      zoscVec3 toListener;
      zoscVec3Sub(toListener, position_, source.position);
      if (zoscVec3Length(toListener) > 0.0f && zoscVec3Length(source.direction) > 0.0f) {
        params.coneAngle = zoscVec3Angle(source.direction, toListener);
      }
    }
  }
  params.valid = 1;
  *out = params;
  return kZoscOk;
}
