#include "battle/player/kxpart5_player/xej/actioncommand/kxplact_5_xej_spmd_01.h"

#include "battle/player/kxpart5_player/xej/kxplayer_5_xej.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_XEJ_SPMD_01, "kxPlAct_5_XEJ_SPMD_01", kxPlAct_SpecialMove_Decorator);

kxPlAct_5_XEJ_SPMD_01::kxPlAct_5_XEJ_SPMD_01(kxPlAct_SpecialMove* inner, kxPlayer_5_XEJ* fighter,
                                             kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, fighter, manager, name, priority), xej(fighter) {}

bool kxPlAct_5_XEJ_SPMD_01::IsExecutable(int32_t button) {
  const bool distorted = xej != nullptr && xej->IsStandDistorted();
  if (execType == kWhileUndistorted && distorted) return false;
  if (execType == kWhileDistorted && !distorted) return false;
  return CallInnerIsExecutable(button);
}

bool kxPlAct_5_XEJ_SPMD_01::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadInt(element, "execType", &execType);
  return true;
}
