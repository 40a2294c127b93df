#include "battle/player/kxpart2_player/wez/actioncommand/kxplact_2_wez_spm2.h"

#include "battle/player/kxpart2_player/wez/kxplayer_2_wez.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/kxplayer/kxplayerinput.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_2_WEZ_SPM2, "kxPlAct_2_WEZ_SPM2", kxPlAct_SpecialMove);

kxPlAct_2_WEZ_SPM2::kxPlAct_2_WEZ_SPM2(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                       int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority), wez(IsKindOf<kxPlayer_2_WEZ>(owner)) {}

void kxPlAct_2_WEZ_SPM2::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  styleFlag = 0;
  if (wez != nullptr && wez->StartsWithStyle(GetButton())) {
    startAnimationId = styleStartAnimationId;
    styleFlag = 1;
  } else {
    startAnimationId = normalStartAnimationId;
  }
  kxPlAct_SpecialMove::Begin(previousId, previous);
}

void kxPlAct_2_WEZ_SPM2::End(int32_t nextId, kxPlayerActionCommand* next) { kxPlAct_SpecialMove::End(nextId, next); }

bool kxPlAct_2_WEZ_SPM2::Ctrl() {
  // A human lets go of the style button: later throws are not held; a
  // computer keeps them.
  if (styleFlag != 0 && owner != nullptr && owner->GetCpu() == nullptr) {
    const kxPlayerInput& input = owner->GetInput();
    const int32_t held = GetButton();
    if (!input.TestButtonAt(held, 0, false) && !input.TestButton(held)) styleFlag = 0;
  }
  return kxPlAct_SpecialMove::Ctrl();
}

bool kxPlAct_2_WEZ_SPM2::OnMotionEvent(int32_t kind, int32_t parameter) {
  (void)parameter;
  if (kind == kThrowEvent && styleFlag != 0 && wez != nullptr)
    wez->AddHeldSkill(wez->GetLastSkillObjectId(), GetButton());
  return true;
}

bool kxPlAct_2_WEZ_SPM2::ReadParameters(const cmnXmlElement* element) {
  kxPlAct_SpecialMove::ReadParameters(element);
  kxSpmData::ReadAnimationId(element, "triggerStyleStartAnmID", &styleStartAnimationId);
  normalStartAnimationId = startAnimationId;
  return true;
}
