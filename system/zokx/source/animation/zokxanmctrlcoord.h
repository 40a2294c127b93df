#pragma once
// The coordinate controller: a position, a rotation, a scale and an alpha
// track combined into a coord node's local matrix and opacity; and the
// blend controller, which fades a node from one pose to another over a
// given time with tracks and keys of its own.

#include <cstdint>

#include "animation/zokxanmctrl.h"
#include "animation/zokxanmkey.h"
#include "math/zokxquaternion.h"
#include "math/zokxvector.h"

class zokxAnmCtrlCoord : public zokxAnmCtrl {
 public:
  // The tracks belong to the controller record (null: that factor is left
  // out: no translation, no rotation, scale 1, alpha 1.0).
  explicit zokxAnmCtrlCoord(const zokxChunkAnmCtrl* record = nullptr, zokxAnmKey* position = nullptr,
                            zokxAnmKey* rotation = nullptr, zokxAnmKey* scale = nullptr, zokxAnmKey* alpha = nullptr)
      : record_(record), position_(position), rotation_(rotation), scale_(scale), alpha_(alpha) {}

  // target is a coord node (zokxTransformNode): local matrix :=
  // translate(position x the node's translation scale) x rotation x
  // scale; alpha and the animated flag set. Negative frames count as 0.
  void Apply(void* target, float frame) override;

  const zokxChunkAnmCtrl* GetRecord() const { return record_; }
  zokxAnmKey* GetPositionTrack() const { return position_; }
  zokxAnmKey* GetRotationTrack() const { return rotation_; }
  zokxAnmKey* GetScaleTrack() const { return scale_; }
  zokxAnmKey* GetAlphaTrack() const { return alpha_; }

 protected:
  const zokxChunkAnmCtrl* record_;
  zokxAnmKey* position_;
  zokxAnmKey* rotation_;
  zokxAnmKey* scale_;
  zokxAnmKey* alpha_;
};

// A coordinate controller with its four tracks and their keys inside it, so
// a blend costs one allocation per node. Each channel holds three keys
// {0, from}, {duration, to}, {0xFFFFFFFF, to}, counted when the channel is
// set; the player sets all four before it applies the blend.
class zokxAnmCtrlCoordBlend : public zokxAnmCtrlCoord {
 public:
  static constexpr uint32_t kEndFrame = 0xFFFFFFFFu;

  zokxAnmCtrlCoordBlend();

  void SetPositionChannel(const zokxVector3& from, const zokxVector3& to, uint32_t duration);
  void SetScaleChannel(const zokxVector3& from, const zokxVector3& to, uint32_t duration);
  // The keys hold the conjugates of from and to.
  void SetRotationChannel(const zokxQuaternion& from, const zokxQuaternion& to, uint32_t duration);
  void SetAlphaChannel(float from, float to, uint32_t duration);

 private:
  struct VectorKey {
    uint32_t frame;
    float v[3];
  };
  struct QuaternionKey {
    uint32_t frame;
    float q[4];
  };
  struct FloatKey {
    uint32_t frame;
    float value;
  };
  static_assert(sizeof(VectorKey) == zokxAnmKeyLinearVector3::kKeyBytes);
  static_assert(sizeof(QuaternionKey) == zokxAnmKeyLinearQuaternion::kKeyBytes);
  static_assert(sizeof(FloatKey) == zokxAnmKeyLinearFloat::kKeyBytes);

  static void SetVectorChannel(VectorKey* keys, zokxAnmKey& track, const zokxVector3& from, const zokxVector3& to,
                               uint32_t duration);

  VectorKey positionKeys_[3] = {};
  zokxAnmKeyLinearVector3 positionTrack_;
  QuaternionKey rotationKeys_[3] = {};
  zokxAnmKeyLinearQuaternion rotationTrack_;
  VectorKey scaleKeys_[3] = {};
  zokxAnmKeyLinearVector3 scaleTrack_;
  FloatKey alphaKeys_[3] = {};
  zokxAnmKeyLinearFloat alphaTrack_;
};
