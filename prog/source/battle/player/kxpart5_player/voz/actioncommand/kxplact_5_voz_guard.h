#pragma once
// The style fighter's guards. The guard reaction (134) can start from a
// projectile its ice mode caught, with no blow received this frame: it
// then reacts to the caught projectile's hit, and a hit without a source
// shows no guard lettering. The just guard (136) picks its pose by the
// style: poses 1 and 2 out of it, 3 to 5 in it (never the same twice in a
// row). The stylish guard (138) runs its own just guard and costs a share
// of life ("stylishGrd_Consumption"); it is refused below that share,
// while time stops the fighter and once it is dead.

#include "battle/player/kxplayer/action/actioncommand/kxplact_guard.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_just_guard.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_stylish_guard.h"

class kxPlayer_5_VOZ;

class kxPlAct_5_VOZ_Guard : public kxPlAct_Guard {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_5_VOZ_Guard(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void ShowGuardLettering(const kxDamageInfo& hit) override;
  const kxDamageInfo& GetCurrentHit() const override;

  kxPlayer_5_VOZ* voz = nullptr;
};

class kxPlAct_5_VOZ_Just_Guard : public kxPlAct_Just_Guard {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_5_VOZ_Just_Guard(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  int32_t PickPoseVariant() override;

  kxPlayer_5_VOZ* voz = nullptr;
};

class kxPlAct_5_VOZ_Stylish_Guard : public kxPlAct_Stylish_Guard {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_5_VOZ_Stylish_Guard(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool CanCancelInto(int32_t requestedId) override;

  // The share of maximum life a stylish guard costs.
  float lifeConsumption = 0.0f;

 private:
  void ReadConsumption();
};
