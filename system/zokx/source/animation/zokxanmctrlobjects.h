#pragma once
// Controller instances that drive a camera, a light or a material. The
// camera and light instances make and own their evaluators; the material
// instance uses the ones its template made at load. A target of another
// class is left alone.

#include <cstdint>

#include "animation/zokxanmctrl.h"

class zokxAnmKey;
class zokxChunkAnmCtrlAmbient;
class zokxChunkAnmCtrlCamera;
class zokxChunkAnmCtrlLightDirc;
class zokxChunkAnmCtrlLightPoint;
class zokxChunkAnmCtrlMaterial;

// Evaluators made from a template's slots and deleted with the instance.
template <uint16_t kSlots>
class zokxAnmCtrlOwnedKeys : public zokxAnmCtrl {
 public:
  ~zokxAnmCtrlOwnedKeys() override;
  zokxAnmKey* GetKey(uint16_t slot) const { return slot < kSlots ? keys_[slot] : nullptr; }

 protected:
  template <class Template>
  explicit zokxAnmCtrlOwnedKeys(const Template& source);
  zokxAnmKey* keys_[kSlots] = {};
};

// Target a zokxCamera: position (slot 0, else the origin), rotation (slot 1,
// else none) and field of view (slot 2, else 45 degrees); the view matrix
// is the inverse of translation x rotation.
class zokxAnmCtrlCamera : public zokxAnmCtrlOwnedKeys<3> {
 public:
  explicit zokxAnmCtrlCamera(const zokxChunkAnmCtrlCamera& source);
  void Apply(void* target, float frame) override;
};

// Target a zokxLightDirectional: colour (r, g, b, 1), intensity and the
// orientation matrix from the slots present, then the light's update.
class zokxAnmCtrlLightDirc : public zokxAnmCtrlOwnedKeys<3> {
 public:
  explicit zokxAnmCtrlLightDirc(const zokxChunkAnmCtrlLightDirc& source);
  void Apply(void* target, float frame) override;
};

// Target a zokxLightPoint: colour, intensity, position, range start and
// range end from the slots present, then the light's update.
class zokxAnmCtrlLightPoint : public zokxAnmCtrlOwnedKeys<5> {
 public:
  explicit zokxAnmCtrlLightPoint(const zokxChunkAnmCtrlLightPoint& source);
  void Apply(void* target, float frame) override;
};

// Target a zokxLightAmbient: colour and intensity from the slots present.
class zokxAnmCtrlAmbient : public zokxAnmCtrlOwnedKeys<2> {
 public:
  explicit zokxAnmCtrlAmbient(const zokxChunkAnmCtrlAmbient& source);
  void Apply(void* target, float frame) override;
};

// Target a zokxMaterial: slots 0-11 give floats 0-11 (a float whose slot
// has no curve keeps its value); slots 12-15 give value 16, value 17, the
// alternate value and word A (0 without a curve); slot 16 gives word B as
// its value / 255 (unchanged without a curve). The scroll speeds (floats
// 12-15) and the outline are not animated.
class zokxAnmCtrlMaterial : public zokxAnmCtrl {
 public:
  explicit zokxAnmCtrlMaterial(const zokxChunkAnmCtrlMaterial& source);
  void Apply(void* target, float frame) override;

 private:
  const zokxChunkAnmCtrlMaterial* template_;
  zokxAnmKey* keys_[18];
};
