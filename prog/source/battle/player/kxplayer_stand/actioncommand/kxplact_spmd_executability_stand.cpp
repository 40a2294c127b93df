#include "battle/player/kxplayer_stand/actioncommand/kxplact_spmd_executability_stand.h"

#include <cstdlib>

#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/kxplayer_stand/actioncommand/kxstandactionsupport.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_Executability_Stand, "kxPlAct_SPMD_Executability_Stand",
                      kxPlAct_SpecialMove_Decorator);

kxPlAct_SPMD_Executability_Stand::kxPlAct_SPMD_Executability_Stand(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                                   kxPlayerActionManager* manager, const char* name,
                                                                   int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority), style(kxStandStyleOf(owner)) {}

bool kxPlAct_SPMD_Executability_Stand::ReadParameters(const cmnXmlElement* element) {
  if (const char* text = kxSpmData::FindText(element, "execType")) execType = std::atoi(text);
  if (!kxSpmData::ReadBool(element, "bCanExecStandRushMode", &canExecInStandRush)) return true;
  const char* number = kxSpmData::FindText(element, "actID");
  const char* kind = kxSpmData::FindText(element, "actKind");
  if (canExecInStandRush != 0 && number != nullptr && kind != nullptr && style != nullptr) {
    const int32_t id = kxSpmData::ParseSpmIdPair(number, kind);
    if (id > 0 && id < kxPlayer_StandStyle::kActionIdCount) style->standRushBlockTable[id] = 0;
  }
  return true;
}

bool kxPlAct_SPMD_Executability_Stand::IsExecutable(int32_t button) {
  if (style == nullptr) return CallInnerIsExecutable(button);
  if (style->IsStandRush()) return canExecInStandRush != 0 && CallInnerIsExecutable(button);
  const bool standOn = style->IsStandOut();
  if (standOn && execType == kStandOffMove) return false;
  if (!standOn && execType == kStandOnMove) return false;
  return CallInnerIsExecutable(button);
}
