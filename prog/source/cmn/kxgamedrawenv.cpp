#include "cmn/kxgamedrawenv.h"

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
