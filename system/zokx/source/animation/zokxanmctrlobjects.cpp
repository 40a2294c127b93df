#include "animation/zokxanmctrlobjects.h"

#include <cstring>

#include "animation/zokxanmkey.h"
#include "animation/zokxchunkanmctrl.h"
#include "math/zokxmatrix.h"
#include "memory/zokxmemory.h"
#include "model/zokxcamera.h"
#include "model/zokxlight.h"
#include "model/zokxmaterial.h"

namespace {

uint32_t FrameUnits(float frame) { return frame > 0.0f ? static_cast<uint32_t>(frame) : 0u; }

// Targets are engine objects of the animation's object tables; one of
// another class than the controller drives is left alone.
template <class T>
T* TargetAs(void* target) {
  return target != nullptr ? dynamic_cast<T*>(static_cast<zokxChunkObject*>(target)) : nullptr;
}

uint32_t FloatBits(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, 4);
  return bits;
}

// Colour (r, g, b, 1) and intensity of a light, each only from a curve.
void ApplyColourAndIntensity(zokxLight& light, zokxAnmKey* colour, zokxAnmKey* intensity, uint32_t f) {
  if (colour != nullptr) {
    zokxVector3 c(light.color.x, light.color.y, light.color.z);
    colour->GetVector3(c, f);
    light.color = zokxVector4(c.x, c.y, c.z, 1.0f);
  }
  if (intensity != nullptr) intensity->GetFloat(light.intensity, f);
}

}  // namespace

template <uint16_t kSlots>
template <class Template>
zokxAnmCtrlOwnedKeys<kSlots>::zokxAnmCtrlOwnedKeys(const Template& source) {
  static_assert(Template::kSlotCount == kSlots);
  for (uint16_t i = 0; i < kSlots; ++i) keys_[i] = zokxAnmKey::Create(source.GetCurve(i));
}

template <uint16_t kSlots>
zokxAnmCtrlOwnedKeys<kSlots>::~zokxAnmCtrlOwnedKeys() {
  for (zokxAnmKey*& key : keys_) {
    zokxDestroy(key);
    key = nullptr;
  }
}

template class zokxAnmCtrlOwnedKeys<2>;
template class zokxAnmCtrlOwnedKeys<3>;
template class zokxAnmCtrlOwnedKeys<5>;

zokxAnmCtrlCamera::zokxAnmCtrlCamera(const zokxChunkAnmCtrlCamera& source) : zokxAnmCtrlOwnedKeys(source) {}

void zokxAnmCtrlCamera::Apply(void* target, float frame) {
  auto* camera = TargetAs<zokxCamera>(target);
  if (camera == nullptr) return;
  const uint32_t f = FrameUnits(frame);
  zokxVector3 position(0.0f, 0.0f, 0.0f);
  if (keys_[0] != nullptr) keys_[0]->GetVector3(position, f);
  zokxMatrix44 rotation;
  if (keys_[1] != nullptr) keys_[1]->GetMatrix(rotation, f);
  float fieldOfView = 45.0f;
  if (keys_[2] != nullptr) keys_[2]->GetFloat(fieldOfView, f);
  camera->fieldOfView = fieldOfView;
  zokxMatrix44 view;
  view.SetTranslation(position);
  zokxMatrix44::Multiply(view, view, rotation);
  view.InvertInPlace();
  camera->viewMatrix = view;
}

zokxAnmCtrlLightDirc::zokxAnmCtrlLightDirc(const zokxChunkAnmCtrlLightDirc& source) : zokxAnmCtrlOwnedKeys(source) {}

void zokxAnmCtrlLightDirc::Apply(void* target, float frame) {
  auto* light = TargetAs<zokxLightDirectional>(target);
  if (light == nullptr) return;
  const uint32_t f = FrameUnits(frame);
  ApplyColourAndIntensity(*light, keys_[0], keys_[1], f);
  if (keys_[2] != nullptr) keys_[2]->GetMatrix(light->rotation, f);
  light->Update(nullptr);
}

zokxAnmCtrlLightPoint::zokxAnmCtrlLightPoint(const zokxChunkAnmCtrlLightPoint& source) : zokxAnmCtrlOwnedKeys(source) {}

void zokxAnmCtrlLightPoint::Apply(void* target, float frame) {
  auto* light = TargetAs<zokxLightPoint>(target);
  if (light == nullptr) return;
  const uint32_t f = FrameUnits(frame);
  ApplyColourAndIntensity(*light, keys_[0], keys_[1], f);
  if (keys_[2] != nullptr) keys_[2]->GetVector3(light->localPosition, f);
  if (keys_[3] != nullptr) keys_[3]->GetFloat(light->rangeStart, f);
  if (keys_[4] != nullptr) keys_[4]->GetFloat(light->rangeEnd, f);
  light->Update(nullptr);
}

zokxAnmCtrlAmbient::zokxAnmCtrlAmbient(const zokxChunkAnmCtrlAmbient& source) : zokxAnmCtrlOwnedKeys(source) {}

void zokxAnmCtrlAmbient::Apply(void* target, float frame) {
  auto* light = TargetAs<zokxLightAmbient>(target);
  if (light == nullptr) return;
  ApplyColourAndIntensity(*light, keys_[0], keys_[1], FrameUnits(frame));
}

zokxAnmCtrlMaterial::zokxAnmCtrlMaterial(const zokxChunkAnmCtrlMaterial& source) : template_(&source) {
  for (uint16_t i = 0; i < zokxChunkAnmCtrlMaterial::kSlotCount; ++i) keys_[i] = source.GetKey(i);
}

void zokxAnmCtrlMaterial::Apply(void* target, float frame) {
  auto* material = TargetAs<zokxMaterial>(target);
  if (material == nullptr) return;
  const uint32_t f = FrameUnits(frame);
  for (int i = 0; i < 12; ++i)
    if (keys_[i] != nullptr) keys_[i]->GetFloat(material->values[i], f);
  float words[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  for (int i = 0; i < 4; ++i)
    if (keys_[12 + i] != nullptr) keys_[12 + i]->GetFloat(words[i], f);
  material->value16 = words[0];
  material->value17 = words[1];
  material->alternate = words[2];
  material->wordA = FloatBits(words[3]);
  if (keys_[16] != nullptr) {
    float b = 0.0f;
    keys_[16]->GetFloat(b, f);
    material->wordB = FloatBits(b / 255.0f);
  }
}
