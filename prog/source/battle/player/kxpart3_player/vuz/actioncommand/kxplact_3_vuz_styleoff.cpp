#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_styleoff.h"

#include "battle/player/kxpart3_player/vuz/kxplayer_3_vuz.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_VUZ_StyleOff, "kxPlAct_3_VUZ_StyleOff", kxPlAct_SpecialMove);

kxPlAct_3_VUZ_StyleOff::kxPlAct_3_VUZ_StyleOff(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                               int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority), vuz(IsKindOf<kxPlayer_3_VUZ>(owner)) {}

bool kxPlAct_3_VUZ_StyleOff::ReadParameters(const cmnXmlElement* element) {
  int32_t id = 0;
  if (vuz != nullptr && kxSpmData::ReadInt(element, "actID", &id)) vuz->styleOffActionId = kFirstSpecialMoveId + id;
  return kxPlAct_SpecialMove::ReadParameters(element);
}

void kxPlAct_3_VUZ_StyleOff::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  if (owner == nullptr) return;
  if (startSetDirection != 0) {
    owner->SetDirectionOnDuelAxis(owner->GetFacing() != 0 ? 1 : 0, 0, 1);
    owner->UpdateFacing(0);
  }
  if (manager->IsCrouchingActionId(previousId)) {
    PlayAnm(kCrouchNutAnm);
    phase = 1;
  } else {
    PlayAnm(GetStartAnimationId());
    phase = 2;
  }
}

bool kxPlAct_3_VUZ_StyleOff::Ctrl() {
  if (owner != nullptr && owner->IsAnmEnd()) {
    if (phase == 1) {
      PlayAnm(GetStartAnimationId());
      phase = 2;
    } else if (phase == 2) {
      phase = 0;
      manager->RequestFallAndApply();
      return true;
    }
  }
  return kxPlAct_SpecialMove::Ctrl();
}
