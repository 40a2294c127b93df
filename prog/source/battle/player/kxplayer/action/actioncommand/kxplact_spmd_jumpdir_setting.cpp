#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_jumpdir_setting.h"

#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_JumpDir_Setting, "kxPlAct_SPMD_JumpDir_Setting", kxPlAct_SpecialMove_Decorator);

kxPlAct_SPMD_JumpDir_Setting::kxPlAct_SPMD_JumpDir_Setting(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                           kxPlayerActionManager* manager, const char* name,
                                                           int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}

bool kxPlAct_SPMD_JumpDir_Setting::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadInt(element, "jumpDir", &jumpDir);
  return true;
}
