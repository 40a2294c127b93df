#pragma once
// Decorator: at the move's end the skill objects it set up go too. Each
// recorded object still alive is matched against the "RemoveList" entries
// in order: an entry whose action the object already runs is passed over,
// the first entry of the object's name switches it to that entry's
// "removeActID"; an object no entry matches is marked dead.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"

class kxPlAct_SPMD_SkillRemoveEndSPM : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  struct RemoveEntry {
    zokxString skillName;
    int32_t removeActID = -1;
  };

  kxPlAct_SPMD_SkillRemoveEndSPM(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                 const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool ReadParameters(const cmnXmlElement* element) override;

  zokxVector<RemoveEntry> removeList;
  zokxVector<int32_t> skillIds;
};
