#pragma once
// Decorator: limits the live skill objects named "skillIdName" that the
// fighter's side keeps. When the move sets up one more than
// "skillLimitNum", "skillLimitAction" 0 kills the new object, 1 kills (or
// switches to "skillDieActionId") the side's older objects of the name,
// oldest first, until the count fits; 2 refuses to start the move while the
// limit is reached.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"
#include "std/zokxstring.h"

class kxGameObjectSkill;

class kxPlAct_SPMD_SkillFireLimit : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_SkillFireLimit(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                              const char* name, int32_t priority);
  bool IsExecutable(int32_t button) override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool ReadParameters(const cmnXmlElement* element) override;
  virtual void SetLimitCount(int32_t count) { limitCount = count; }
  virtual void SetLimitMode(int32_t mode) { limitMode = mode; }
  // A new object the limit let live; nothing here.
  virtual void OnSkillAccepted(kxGameObjectSkill* object) { (void)object; }
  virtual void EnforceLimit(kxGameObjectSkill* object, int32_t liveCount);

  zokxString skillName;
  uint32_t skillNameKey = 0;
  int32_t dieActionId = -1;
  int32_t limitCount = 0;
  int32_t limitMode = 0;
  int32_t nameCheck = 1;
};
