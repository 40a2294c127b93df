#include "battle/player/kxpart2_player/wez/actioncommand/kxplact_2_wez_spm1.h"

#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/kxpart2_player/wez/kxplayer_2_wez.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/skill/kxgameobjectskill.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_2_WEZ_SPM1, "kxPlAct_2_WEZ_SPM1", kxPlAct_SpecialMove);

kxPlAct_2_WEZ_SPM1::kxPlAct_2_WEZ_SPM1(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                       int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority), wez(IsKindOf<kxPlayer_2_WEZ>(owner)) {}

void kxPlAct_2_WEZ_SPM1::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  const bool style = wez != nullptr && wez->StartsWithStyle(GetButton());
  startAnimationId = style ? styleStartAnimationId : normalStartAnimationId;
  kxPlAct_SpecialMove::Begin(previousId, previous);
  hitRecorded = 0;
}

void kxPlAct_2_WEZ_SPM1::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_SpecialMove::End(nextId, next);
  // The Ripple decorator clears the charge after its inner move has ended.
  if (hitRecorded != 0 && wez != nullptr && wez->rippleCharged != 0) wez->ArmPalmLeaf(0, launch);
}

bool kxPlAct_2_WEZ_SPM1::OnMotionEvent(int32_t kind, int32_t parameter) {
  (void)parameter;
  if (kind != kSkillHitEvent) return true;
  const kxPlayer* enemy = GetEnemy();
  const kxPlayerDamage* damage = enemy != nullptr ? enemy->GetDamage() : nullptr;
  if (damage == nullptr) return true;
  const kxGameObjectSkill* object = FindSkillObject(damage->GetCurrentHit().senderObjectId);
  if (object == nullptr || object->GetSkillIdHash() != kxPlayer_2_WEZ::kThrownObjectKey) return true;
  hitRecorded = 1;
  object->CopyLaunchRecord(&launch);
  return true;
}

bool kxPlAct_2_WEZ_SPM1::ReadParameters(const cmnXmlElement* element) {
  kxPlAct_SpecialMove::ReadParameters(element);
  kxSpmData::ReadAnimationId(element, "triggerStyleStartAnmID", &styleStartAnimationId);
  normalStartAnimationId = startAnimationId;
  return true;
}
