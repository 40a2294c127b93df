#include "battle/player/kxpart7_player/qav/actioncommand/kxplact_7_qav_spmd_qort.h"

#include "battle/player/kxpart7_player/qav/kxplayer_7_qav.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

// Its kind follows the special move, not the decorators.
KX_IMPLEMENT_TYPEINFO(kxPlAct_7_QAV_SPMD_Qort, "kxPlAct_7_QAV_SPMD_Qort", kxPlAct_SpecialMove);

kxPlAct_7_QAV_SPMD_Qort::kxPlAct_7_QAV_SPMD_Qort(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                 kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority), qav(IsKindOf<kxPlayer_7_QAV>(owner)) {}

bool kxPlAct_7_QAV_SPMD_Qort::IsExecutable(int32_t button) {
  if (qav == nullptr || (qav->act & actMask) == 0) return false;
  return CallInnerIsExecutable(button);
}

bool kxPlAct_7_QAV_SPMD_Qort::ReadParameters(const cmnXmlElement* element) {
  const bool read = kxPlAct_SpecialMove_Decorator::ReadParameters(element);
  kxSpmData::ReadInt(element, "qortAct", &actMask);
  return read;
}
