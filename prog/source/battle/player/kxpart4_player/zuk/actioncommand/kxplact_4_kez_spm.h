#pragma once
// The moves of ZUK's Stand KEZ: its place at the fighter's last skill
// object ("4kezAirplane"), its trap move that remembers the skill objects
// it fires and removes them at its end ("4kezMole"), and its charge loop,
// during which the HUD shows the charge ("4kezElcCharge").

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_simplesle.h"

class kxStand_4_KEZ;

class kxPlAct_4_KEZ_SPM01 : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_4_KEZ_SPM01(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
};

class kxPlAct_4_KEZ_SPM02 : public kxPlAct_SPM_simpleSLE {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_4_KEZ_SPM02(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool ReadParameters(const cmnXmlElement* element) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;

  // One wait for every move of this kind: the value read last holds.
  static float s_startWaitFrame;
  float waitCounter = 0.0f;
  kxStand_4_KEZ* kez = nullptr;
};

class kxPlAct_4_KEZ_SPM_ElectricCharge : public kxPlAct_SPM_simpleSLE {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_4_KEZ_SPM_ElectricCharge(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void OnEnterLp(zokxString state) override;
  void OnLeaveLp(zokxString state) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool CpuKeepsLoop() override;

  kxStand_4_KEZ* kez = nullptr;
};
