#include "battle/player/kxpart6_player/qaw/actioncommand/kxplact_6_qaw_spmd_reload.h"

#include "battle/player/kxpart6_player/qaw/kxplayer_6_qaw.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_6_QAW_SPMD_Reload, "kxPlAct_6_QAW_SPMD_Reload", kxPlAct_SpecialMove_Decorator);

kxPlAct_6_QAW_SPMD_Reload::kxPlAct_6_QAW_SPMD_Reload(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                     kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority), qaw(IsKindOf<kxPlayer_6_QAW>(owner)) {}

kxPlAct_6_QAW_SPMD_Reload::~kxPlAct_6_QAW_SPMD_Reload() = default;

bool kxPlAct_6_QAW_SPMD_Reload::ReadParameters(const cmnXmlElement* element) {
  int32_t id = 0;
  if (qaw != nullptr && kxSpmData::ReadActionId(element, "reloadSpmId", &id)) qaw->AddReloadAction(id);
  return true;
}
