#pragma once
// Decorator "3qoz_settingPosSkillFireLimitDeco" of the Stand WUV: the skill
// limit of its family, and each skill object the Stand fires is put on the
// fighter's facing line, as far ahead as the opponent stands times the
// strength's factor ("lAtkOffset", "mAtkOffset", "hAtkOffset") and at least
// "minDist", at the object's own height. A placement that meets another
// live object of the skill steps aside by the next of eight offsets.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_skillfirelimit.h"
#include "math/zokxvector.h"

class kxStand_3_WUV;
class kxPlayer_3_QOZ;

class kxPlAct_3_WUV_SPMD_SettingPosSkillFireLimit : public kxPlAct_SPMD_SkillFireLimit {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_3_WUV_SPMD_SettingPosSkillFireLimit(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                              kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool ReadParameters(const cmnXmlElement* element) override;
  void OnSkillAccepted(kxGameObjectSkill* object) override;
  // The eight side-step offsets.
  static const zokxVector3* SideSteps();

  kxStand_3_WUV* stand = nullptr;
  kxPlayer_3_QOZ* fighter = nullptr;
  float lAtkOffset = 0.0f;
  float mAtkOffset = 0.0f;
  float hAtkOffset = 0.0f;
  float minDist = 0.0f;
  uint8_t sideStepSlot = 0;

 private:
  float StrengthFactor();
};
