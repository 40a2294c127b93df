#pragma once
// Decorator: continues into "hitDrvID" (kind 8) when a skill object the move
// itself set up hits ("hitType" 0, event 6) or is guarded ("hitType" 1,
// event 1). The move records the objects it enters (event 18); a hit counts
// when the opponent's current hit was sent by one of them. At the move's end
// the recorded objects are marked dead ("endSpmSkillDie"; with
// "killSkillIfSucceeded" only when the move derived), each first firing
// its event "triggerEventNoSkillDie" - 1 when that is set.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"
#include "std/zokxvector.h"

class kxPlAct_SPMD_SkillHitDerived : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kRequestKind = 8;

  kxPlAct_SPMD_SkillHitDerived(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                               const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool ReadParameters(const cmnXmlElement* element) override;
  // The request of the derived move; its answer.
  virtual bool RequestDerived(int32_t id);
  // The object that sent the opponent's current hit (-1 none).
  virtual int32_t GetHitSenderId() const;

  int32_t hitDrvID = 0;
  int32_t hitType = 0;
  zokxVector<int32_t> skillIds;  // the objects this run entered
  int32_t endSpmSkillDie = 1;
  int32_t killSkillIfSucceeded = 0;
  int32_t skillHit = 0;  // fired this run
  int32_t triggerEventNoSkillDie = 0;
};
