#pragma once
// Decorator: whenever the move sets up a skill object, the side's live
// objects of the watched names ("SkillName" .. "SkillName5", and with
// "SameName" the new object's own) are collected oldest first; while more
// than "LimitNum" (above 0) are left, the oldest is dropped from the
// collection and, with "LimitEvent" 0-9, fires that event.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"

class kxPlAct_SPMD_SkillLimit : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  struct WatchedName {
    uint32_t key = 0;
    zokxString text;
  };

  kxPlAct_SPMD_SkillLimit(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                          int32_t priority);
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool ReadParameters(const cmnXmlElement* element) override;
  // The keys watched when the skill object `entered` (its id) is set up:
  // the watched names', and with "SameName" the new object's own.
  zokxVector<uint32_t> WatchedKeys(int32_t entered) const;

  zokxVector<WatchedName> names;
  int32_t limitEvent = -1;
  int32_t limitCount = 0;
  int32_t sameName = 0;
};
