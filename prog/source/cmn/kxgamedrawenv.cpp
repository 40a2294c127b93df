#include "cmn/kxgamedrawenv.h"

#include <cstring>

#include "model/zokxlight.h"

kxGameDrawEnv::kxGameDrawEnv() {
  lock_.Enable();
  lights_.ambientLevel = 1.0f;
  lights_.blendFactor = 0.0f;
  // The light-set tables are filled once; the screens push them.
  lights_.InstallLightSets();
}

kxGameDrawEnv::~kxGameDrawEnv() {
  lock_.Lock();
  lights_.Release();
  lock_.Unlock();
  lock_.Disable();
}

void kxGameDrawEnv::AddLight(zokxLight* light, int32_t mask) {
  if (light == nullptr) return;
  lock_.Lock();
  switch (light->kind) {
    case 1: lights_.AddAmbient(light, mask); break;
    case 2: lights_.AddDirectional(light, mask); break;
    case 3: lights_.AddPoint(light, mask); break;
    default: break;
  }
  lock_.Unlock();
}

void kxGameDrawEnv::RemoveLight(zokxLight* light) {
  if (light == nullptr) return;
  lock_.Lock();
  switch (light->kind) {
    case 1: lights_.RemoveAmbient(light); break;
    case 2: lights_.RemoveDirectional(light); break;
    case 3: lights_.RemovePoint(light); break;
    default: break;
  }
  lock_.Unlock();
}

void kxGameDrawEnv::ClearLights() {
  lock_.Lock();
  lights_.ClearLights();
  lock_.Unlock();
}

void kxGameDrawEnv::GetLightOverride(int32_t& on, zokxVector3& direction) {
  lock_.Lock();
  on = lights_.directionOverride;
  direction = lights_.overrideDirection;
  lock_.Unlock();
}

void kxGameDrawEnv::SetLightOverride(int32_t on, const zokxVector3& direction) {
  lock_.Lock();
  lights_.directionOverride = on;
  lights_.overrideDirection = direction;
  lock_.Unlock();
}

void kxGameDrawEnv::SetParamDefaults(const kxStageEnvParam& block, int32_t applyColorConvert) {
  lock_.Lock();
  unsigned char kept[kxStageEnvParam::kRangeSize * 2];
  unsigned char* target = reinterpret_cast<unsigned char*>(&paramDefaults_);
  std::memcpy(kept, target + kxStageEnvParam::kColorConvertOffset, sizeof kept);
  std::memcpy(target, &block, sizeof block);
  std::memcpy(target + kxStageEnvParam::kGlareOffset, kept + kxStageEnvParam::kRangeSize, kxStageEnvParam::kRangeSize);
  if (applyColorConvert == 0)
    std::memcpy(target + kxStageEnvParam::kColorConvertOffset, kept, kxStageEnvParam::kRangeSize);
  lock_.Unlock();
}

kxStageEnvParam kxGameDrawEnv::GetParamDefaults() {
  lock_.Lock();
  const kxStageEnvParam copy = paramDefaults_;
  lock_.Unlock();
  return copy;
}
