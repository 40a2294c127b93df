#include "battle/player/kxpart5_player/joq/actioncommand/kxplact_5_joq_spmd_reload.h"

#include "battle/player/kxpart5_player/joq/kxplayer_5_joq.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_JOQ_SPMD_Reload, "kxPlAct_5_JOQ_SPMD_Reload", kxPlAct_SpecialMove_Decorator);

kxPlAct_5_JOQ_SPMD_Reload::kxPlAct_5_JOQ_SPMD_Reload(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                     kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority), joq(IsKindOf<kxPlayer_5_JOQ>(owner)) {}

kxPlAct_5_JOQ_SPMD_Reload::~kxPlAct_5_JOQ_SPMD_Reload() = default;

bool kxPlAct_5_JOQ_SPMD_Reload::IsExecutable(int32_t button) {
  if (forSpm02 != 0) {
    bool out = false;
    for (int32_t i = 0; i < kxPlayer_5_JOQ::kYovCount && joq != nullptr; ++i) {
      const int32_t state = joq->GetYovState(i);
      out = out || state == kxPlayer_5_JOQ::kYovPlaced || state == kxPlayer_5_JOQ::kYovKicking;
    }
    if (!out) return false;
  }
  return CallInnerIsExecutable(button);
}

bool kxPlAct_5_JOQ_SPMD_Reload::ReadParameters(const cmnXmlElement* element) {
  int32_t id = 0;
  if (joq != nullptr && kxSpmData::ReadActionId(element, "reloadSpmId", &id)) joq->AddReloadMoveId(id);
  kxSpmData::ReadBool(element, "forSPM02", &forSpm02);
  return true;
}
