#include "battle/player/kxpart2_player/qaj/actioncommand/kxplact_2_qaj_mode.h"

#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/kxplayer_mode/kxplayer_modestyle.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_2_QAJ_Mode, "kxPlAct_2_QAJ_Mode", kxPlAct_SpecialMove);

kxPlAct_2_QAJ_Mode::kxPlAct_2_QAJ_Mode(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                       int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority) {}

void kxPlAct_2_QAJ_Mode::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  const kxPlayer_ModeStyle* style = IsKindOf<kxPlayer_ModeStyle>(owner);
  const bool inMode = style != nullptr && style->GetModeState() != 0;
  SetStartAnimationId(inMode ? modeAnimationId : startAnimationIdOfMove);
  kxPlAct_SpecialMove::Begin(previousId, previous);
}

bool kxPlAct_2_QAJ_Mode::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadAnimationId(element, "startAnmID", &startAnimationIdOfMove);
  kxSpmData::ReadAnimationId(element, "modeAnmID", &modeAnimationId);
  return kxPlAct_SpecialMove::ReadParameters(element);
}
