#pragma once
// Follower of the super-attack cinematic (id 126): the opponent is glued to
// a pair of the attacker's bones (its second character to a second pair)
// while the attacker's hit animation, demo or finish plays.

#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"

class kxPlAct_GHHA_Follower : public kxPlAct_Damage {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr const char* kSearchBone = "0cmn01t0 trall";
  static constexpr const char* kControlBone = "0cmn01t0";

  kxPlAct_GHHA_Follower(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  void CtrlHoldAttach() override;
  void PostBegin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool CanStart(int32_t currentId) override;
  bool CanCancelInto(int32_t requestedId) override;
  bool Ctrl() override;

  // Whether the attacker's current action holds the opponent now.
  static bool IsHolding(kxPlayer* attacker);
};
