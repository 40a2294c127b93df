#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_zev_spm2.h"

#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/kxpart5_player/woj/kxplayer_5_woj.h"
#include "battle/player/kxpart5_player/woj/kxplayer_5_zev.h"
#include "battle/skill/kxgameobjectskill.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_ZEV_SPM2, "kxPlAct_5_ZEV_SPM2", kxPlAct_SPM_simpleSLE);

namespace {

constexpr int32_t kSkillObjectMade = 18;
constexpr int32_t kSkillHit = 6;
constexpr const char* kEndState = "Ed";

}  // namespace

kxPlAct_5_ZEV_SPM2::kxPlAct_5_ZEV_SPM2(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                       int32_t priority)
    : kxPlAct_SPM_simpleSLE(owner, manager, name, priority), zev(IsKindOf<kxPlayer_5_ZEV>(owner)) {}

void kxPlAct_5_ZEV_SPM2::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SPM_simpleSLE::Begin(previousId, previous);
  finished = 0;
  skillObjectId = -1;
}

bool kxPlAct_5_ZEV_SPM2::OnMotionEvent(int32_t kind, int32_t parameter) {
  if (kind == kSkillObjectMade && zev != nullptr && zev->GetOwner() != nullptr)
    skillObjectId = zev->GetOwner()->GetLastSkillObjectId();
  if (kind == kSkillHit && skillObjectId != -1) {
    // Only a hit of its own object finishes the move.
    const kxPlayer* opponent = GetEnemy();
    const kxPlayerDamage* damage = opponent != nullptr ? opponent->GetDamage() : nullptr;
    if (damage != nullptr && damage->GetCurrentHit().senderObjectId == skillObjectId) finished = 1;
  }
  return kxPlAct_SPM_simpleSLE::OnMotionEvent(kind, parameter);
}

bool kxPlAct_5_ZEV_SPM2::Ctrl() {
  if (skillObjectId != -1 && FindSkillObject(skillObjectId) == nullptr) {
    skillObjectId = -1;
    finished = 1;
  }
  if (finished != 0) {
    RequestState(kEndState);
    return kxPlAct_SPM_simpleSLE::Ctrl();
  }
  if (GetEnemy() != nullptr && !kxPlayer_5_WOJ::IsHeldByString(GetEnemy())) {
    RequestState(kEndState);
    finished = 1;
  }
  return kxPlAct_SPM_simpleSLE::Ctrl();
}

void kxPlAct_5_ZEV_SPM2::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_SPM_simpleSLE::End(nextId, next);
  if (skillObjectId != -1) {
    if (kxGameObjectSkill* object = FindSkillObject(skillObjectId)) {
      object->active = 0;
      object->RequestRemoval(0.0f);
    }
  }
  skillObjectId = -1;
}
