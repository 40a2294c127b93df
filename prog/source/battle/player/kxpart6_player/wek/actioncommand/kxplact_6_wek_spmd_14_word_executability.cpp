#include "battle/player/kxpart6_player/wek/actioncommand/kxplact_6_wek_spmd_14_word_executability.h"

#include "battle/player/kxpart6_player/wek/kxplayer_6_wek.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_6_WEK_SPMD_14_Word_Executability, "kxPlAct_6_WEK_SPMD_14_Word_Executability",
                      kxPlAct_SpecialMove_Decorator);

kxPlAct_6_WEK_SPMD_14_Word_Executability::kxPlAct_6_WEK_SPMD_14_Word_Executability(kxPlAct_SpecialMove* inner,
                                                                                   kxPlayer* owner,
                                                                                   kxPlayerActionManager* manager,
                                                                                   const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority), wek(IsKindOf<kxPlayer_6_WEK>(owner)) {}

kxPlAct_6_WEK_SPMD_14_Word_Executability::~kxPlAct_6_WEK_SPMD_14_Word_Executability() = default;

bool kxPlAct_6_WEK_SPMD_14_Word_Executability::IsExecutable(int32_t button) {
  if (requireFullCount != 0 && (wek == nullptr || wek->wordCount < kxPlayer_6_WEK::kFullWordCount)) return false;
  return CallInnerIsExecutable(button);
}

bool kxPlAct_6_WEK_SPMD_14_Word_Executability::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadBool(element, "bGaugeMaxExec", &requireFullCount);
  return true;
}
