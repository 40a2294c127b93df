#include "animation/zokxanmctrlcoord.h"

#include "math/zokxmatrix.h"
#include "model/zokxtransformnode.h"

void zokxAnmCtrlCoord::Apply(void* target, float frame) {
  // A target that is no transform node is left alone.
  zokxTransformNode* node = zokxTransformNode::FromObject(target);
  if (node == nullptr) return;
  const uint32_t t = frame > 0.0f ? static_cast<uint32_t>(frame) : 0u;
  zokxMatrix44 m;
  if (position_ != nullptr) {
    zokxVector3 p(0.0f, 0.0f, 0.0f);
    position_->GetVector3(p, t);
    p = zokxVector3(p.x * node->factor.x, p.y * node->factor.y, p.z * node->factor.z);
    zokxMatrix44::TranslateLocal(m, p, m);
  }
  if (rotation_ != nullptr) {
    zokxMatrix44 r;
    rotation_->GetMatrix(r, t);
    zokxMatrix44::Multiply(m, m, r);
  }
  if (scale_ != nullptr) {
    // A scale curve without a real key answers nothing: unit scale.
    zokxVector3 s(1.0f, 1.0f, 1.0f);
    scale_->GetVector3(s, t);
    zokxMatrix44::ScaleLocal(m, s, m);
  }
  float alpha = 1.0f;
  if (alpha_ != nullptr) alpha_->GetFloat(alpha, t);
  node->SetMatrix(m);
  node->value = alpha;
  node->animated = 1;
}

zokxAnmCtrlCoordBlend::zokxAnmCtrlCoordBlend()
    : positionTrack_(positionKeys_), rotationTrack_(rotationKeys_), scaleTrack_(scaleKeys_), alphaTrack_(alphaKeys_) {
  position_ = &positionTrack_;
  rotation_ = &rotationTrack_;
  scale_ = &scaleTrack_;
  alpha_ = &alphaTrack_;
}

// The three keys are counted as they are written, so the channel evaluates
// (a track with no keys counted answers nothing).
void zokxAnmCtrlCoordBlend::SetVectorChannel(VectorKey* keys, zokxAnmKey& track, const zokxVector3& from,
                                             const zokxVector3& to, uint32_t duration) {
  keys[0] = {0, {from.x, from.y, from.z}};
  keys[1] = {duration, {to.x, to.y, to.z}};
  keys[2] = {kEndFrame, {to.x, to.y, to.z}};
  track.SetKeys(keys);
  track.keyCount = 3;
}

void zokxAnmCtrlCoordBlend::SetPositionChannel(const zokxVector3& from, const zokxVector3& to, uint32_t duration) {
  SetVectorChannel(positionKeys_, positionTrack_, from, to, duration);
}

void zokxAnmCtrlCoordBlend::SetScaleChannel(const zokxVector3& from, const zokxVector3& to, uint32_t duration) {
  SetVectorChannel(scaleKeys_, scaleTrack_, from, to, duration);
}

void zokxAnmCtrlCoordBlend::SetRotationChannel(const zokxQuaternion& from, const zokxQuaternion& to,
                                               uint32_t duration) {
  const zokxQuaternion a = from.Conjugated(), b = to.Conjugated();
  rotationKeys_[0] = {0, {a.x, a.y, a.z, a.w}};
  rotationKeys_[1] = {duration, {b.x, b.y, b.z, b.w}};
  rotationKeys_[2] = {kEndFrame, {b.x, b.y, b.z, b.w}};
  rotationTrack_.SetKeys(rotationKeys_);
  rotationTrack_.keyCount = 3;
}

void zokxAnmCtrlCoordBlend::SetAlphaChannel(float from, float to, uint32_t duration) {
  alphaKeys_[0] = {0, from};
  alphaKeys_[1] = {duration, to};
  alphaKeys_[2] = {kEndFrame, to};
  alphaTrack_.SetKeys(alphaKeys_);
  alphaTrack_.keyCount = 3;
}
