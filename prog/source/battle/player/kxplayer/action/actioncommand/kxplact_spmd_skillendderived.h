#pragma once
// Decorator: waits for the skill object the move (or, without one, the
// fighter's stand) set up last, then continues: once the object is gone or
// the round is decided, "derivedID" (special move n; kind 9) is requested,
// or, without one, neutral for the fighter and its stand.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_SPMD_SkillEndDerived : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kRequestKind = 9;

  kxPlAct_SPMD_SkillEndDerived(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                               const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;
  bool ReadParameters(const cmnXmlElement* element) override;

  int32_t derivedID = 0;  // action id, 0 none
  int32_t watchedSkillId = -1;

 private:
  void Check();
};
