#pragma once
// Decorator: continues into "hitDrvID" when a skill of the move hits. The
// skill code calls OnSkillHit; DeriveOnSkillHit makes the request.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_SPMD_SkillHitDerived : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kRequestKind = 8;

  kxPlAct_SPMD_SkillHitDerived(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                               const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool ReadParameters(const cmnXmlElement* element) override;
  // A skill of the move hit: once per move, the derivation with "hitDrvID".
  bool OnSkillHit();
  // The request of the derived move; its answer.
  virtual bool DeriveOnSkillHit(int32_t id);

  int32_t hitDrvID = 0;
  int32_t skillHit = 0;
};
