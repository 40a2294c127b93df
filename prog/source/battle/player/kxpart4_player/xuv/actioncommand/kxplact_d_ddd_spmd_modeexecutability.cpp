#include "battle/player/kxpart4_player/xuv/actioncommand/kxplact_d_ddd_spmd_modeexecutability.h"

#include <cstdlib>
#include <cstring>

#include "battle/player/kxpart4_player/xuv/kxplayer_d_ddd.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_D_DDD_SPMD_ModeExecutability, "kxPlAct_D_DDD_SPMD_ModeExecutability",
                      kxPlAct_SpecialMove_Decorator);

kxPlAct_D_DDD_SPMD_ModeExecutability::kxPlAct_D_DDD_SPMD_ModeExecutability(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                                           kxPlayerActionManager* manager,
                                                                           const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority), fighter(IsKindOf<kxPlayer_D_DDD>(owner)) {}

bool kxPlAct_D_DDD_SPMD_ModeExecutability::IsExecutable(int32_t button) {
  if (fighter == nullptr) return CallInnerIsExecutable(button);
  if (fighter->unitMode == 1) {
    if (execType == 1 || fighter->IsRecalling()) return false;
    if (orderType == 3 && fighter->orderWait != 1) return false;
    if (orderType == 2 && fighter->orderWait == 1) return false;
    return CallInnerIsExecutable(button);
  }
  if (execType == 2) return false;
  return CallInnerIsExecutable(button);
}

bool kxPlAct_D_DDD_SPMD_ModeExecutability::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadInt(element, "execType", &execType);
  if (execType == 3 && fighter != nullptr) {
    // The move usable in both modes, by its kind and number.
    const char* number = kxSpmData::FindText(element, "actID");
    const char* kind = kxSpmData::FindText(element, "actKind");
    const int32_t n = number != nullptr ? std::atoi(number) : 0;
    int32_t id = 0;
    if (kind != nullptr && std::strcmp(kind, "spm") == 0)
      id = 66 + n;
    else if (kind != nullptr && std::strcmp(kind, "nmm") == 0)
      id = 51 + n;
    else if (kind != nullptr && std::strcmp(kind, "hha") == 0 && n >= 1 && n <= 10)
      id = 113 + n;
    fighter->AddBothModeAction(id);
  }
  kxSpmData::ReadInt(element, "orderType", &orderType);
  return true;
}
