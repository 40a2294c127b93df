#pragma once
// The special move of the fighter WAZ that names its bounce ("4waz_wumbSpm"):
// its data's "skillName" is the skill whose objects the fighter bounces
// off and "skillHitActID" the action the bounce starts.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlayer_4_WAZ;

class kxPlAct_4_WAZ_SPM7 : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_4_WAZ_SPM7(kxPlayer_4_WAZ* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool LoadParameters(const cmnXmlElement* element, kxSpmData* data) override;

  kxPlayer_4_WAZ* waz = nullptr;
};
