#include "battle/player/kxcharacter_base/kxcoordlookatparam.h"

#include "battle/player/kxgameobjdraw.h"
#include "kxcmncameraoperator.h"
#include "math/zokxquaternion.h"
#include "model/zokxtransformnode.h"
#include "zokxsystem.h"

namespace {

// Display frames in one engine frame: frame rate times the frame interval
// in 1/3000-second units, over 3000.
int32_t FramesThisFrame() {
  const zokxSystem* system = zokxSystem::Get();
  const int32_t rate = system != nullptr && system->GetFrameRate() > 0 ? system->GetFrameRate() : 30;
  return rate * (3000 / rate) / 3000;
}

}  // namespace

void kxCoordLookAtParam::EntryCoord(const char* name, kxGameObjDraw* model, int32_t alternateLookup) {
  if (model == nullptr) return;
  name_ = name != nullptr ? name : "";
  model_ = model;
  alternateLookup_ = alternateLookup;
  coord_ = model->FindCoord(name, 0);
  if (coord_ != nullptr) baseMatrix_ = coord_->local;
}

void kxCoordLookAtParam::Rebind() {
  if (model_ == nullptr) return;
  coord_ = model_->FindCoord(name_.c_str(), 0);
  if (coord_ == nullptr) coord_ = model_->FindCoord(name_.c_str(), 1);
  if (coord_ != nullptr) {
    baseMatrix_ = coord_->local;
  } else {
    baseMatrix_.SetIdentity();
  }
}

void kxCoordLookAtParam::Reset() {
  currentAngles.Set(0.0f, 0.0f, 0.0f);
  targetAngles.Set(0.0f, 0.0f, 0.0f);
  duration = 0.0f;
  elapsed = 0.0f;
  easeKind = 3;
}

void kxCoordLookAtParam::CopyBaseMatrix() {
  if (coord_ != nullptr) baseMatrix_ = coord_->local;
}

bool kxCoordLookAtParam::GetCoordMatrix(zokxMatrix44* out) const {
  if (coord_ == nullptr) return false;
  if (out != nullptr) *out = coord_->GetWorldMatrix();
  return true;
}

void kxCoordLookAtParam::Update() {
  Rebind();
  if (coord_ == nullptr || !(duration > 0.0f)) return;
  elapsed += static_cast<float>(FramesThisFrame());
  const float w = kxCmnInterpolationRate(elapsed, 0.0f, duration, easeKind);
  currentAngles.Set(targetAngles.x * w, targetAngles.y * w, targetAngles.z * w);

  constexpr float kRadiansPerDegree = 3.14159265f / 180.0f;
  zokxMatrix44 turn;
  zokxMatrix44::RotationYZX(turn, targetAngles.y * kRadiansPerDegree, targetAngles.z * kRadiansPerDegree,
                            targetAngles.x * kRadiansPerDegree);
  // The turn applies first, in the coordinate's own frame.
  zokxMatrix44 turned;
  zokxMatrix44::Multiply(baseMatrix_, turned, turn);
  zokxQuaternion from, to, blended;
  zokxQuaternion::FromMatrix(from, baseMatrix_);
  zokxQuaternion::FromMatrix(to, turned);
  zokxQuaternion::Slerp(from, blended, to, w);
  zokxMatrix44 m;
  zokxQuaternion::ToMatrix44(blended, m);
  m.m[0][3] = baseMatrix_.m[0][3];
  m.m[1][3] = baseMatrix_.m[1][3];
  m.m[2][3] = baseMatrix_.m[2][3];
  coord_->SetMatrix(m);
}
