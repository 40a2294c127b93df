#pragma once
// The game's draw environment as the battle characters, stages and cutscenes
// reach it through kxGame: its light manager under the draw-environment lock.
// Lights come and go with their animations through AddLight and
// RemoveLight.
//
// The screens, their parameter groups and the per-frame screen begin and end
// join this class with the screen set-up of the game.

#include <cstdint>

#include "cmn/kxstageenvparam.h"
#include "cmn/light/cmnlightmanager.h"
#include "std/zokxstlallocator.h"
#include "std/zokxthread.h"

class zokxLight;

class kxGameDrawEnv : public zokxStlAllocator {
 public:
  kxGameDrawEnv();
  ~kxGameDrawEnv() override;
  kxGameDrawEnv(const kxGameDrawEnv&) = delete;
  kxGameDrawEnv& operator=(const kxGameDrawEnv&) = delete;

  // By the light's kind (1 ambient, 2 directional, 3 point) into that list
  // of the light manager, under the lock; other kinds and null are ignored.
  void AddLight(zokxLight* light, int32_t mask);
  void RemoveLight(zokxLight* light);
  void ClearLights();

  // The light direction override (switch and direction), read and written
  // under the lock; a model with its own light sets it while it draws.
  void GetLightOverride(int32_t& on, zokxVector3& direction);
  void SetLightOverride(int32_t on, const zokxVector3& direction);

  // Replaces the default screen-parameter block under the lock. The glare
  // defaults keep their current values; the colour conversion defaults are
  // taken from the block only when applyColorConvert is non-zero.
  void SetParamDefaults(const kxStageEnvParam& block, int32_t applyColorConvert);
  kxStageEnvParam GetParamDefaults();

  // For readers that hold the lock themselves (light sets, tests).
  cmnLightManager& GetLightManager() { return lights_; }
  zokxCriticalSection& GetLock() { return lock_; }

 private:
  cmnLightManager lights_;
  kxStageEnvParam paramDefaults_;
  zokxCriticalSection lock_;
};
