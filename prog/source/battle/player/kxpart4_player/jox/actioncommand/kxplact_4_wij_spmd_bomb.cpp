#include "battle/player/kxpart4_player/jox/actioncommand/kxplact_4_wij_spmd_bomb.h"

#include "battle/player/kxpart4_player/jox/kxstand_4_wij.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_4_WIJ_SPMD_Bomb, "kxPlAct_4_WIJ_SPMD_Bomb", kxPlAct_SpecialMove_Decorator);

kxPlAct_4_WIJ_SPMD_Bomb::kxPlAct_4_WIJ_SPMD_Bomb(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                 kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}

bool kxPlAct_4_WIJ_SPMD_Bomb::IsExecutable(int32_t button) {
  if (checkStandby != 0) {
    const auto* stand = owner != nullptr ? IsKindOf<kxStand_4_WIJ_Base>(owner->GetStand()) : nullptr;
    if (stand == nullptr || !stand->HasBomb()) return false;
  }
  return CallInnerIsExecutable(button);
}

bool kxPlAct_4_WIJ_SPMD_Bomb::ReadParameters(const cmnXmlElement* element) {
  if (const char* text = kxSpmData::FindText(element, "checkStandby")) checkStandby = kxSpmData::ParseSpmBool(text);
  return true;
}
