#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_skillhitderived.h"

#include <cstring>

#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/kxplayer/action/kxspmskillobjects.h"
#include "battle/skill/kxgameobjectskill.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_SkillHitDerived, "kxPlAct_SPMD_SkillHitDerived", kxPlAct_SpecialMove_Decorator);

namespace {
constexpr int32_t kGuardedEvent = 1, kSkillHitEvent = 6, kSkillEntryEvent = 18;
}  // namespace

kxPlAct_SPMD_SkillHitDerived::kxPlAct_SPMD_SkillHitDerived(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                           kxPlayerActionManager* manager, const char* name,
                                                           int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}

void kxPlAct_SPMD_SkillHitDerived::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SpecialMove_Decorator::Begin(previousId, previous);
  skillHit = 0;
  skillIds.clear();
}

bool kxPlAct_SPMD_SkillHitDerived::OnMotionEvent(int32_t kind, int32_t parameter) {
  if (kind == kSkillEntryEvent) {
    if (owner != nullptr) skillIds.push_back(owner->GetLastSkillObjectId());
    return kxPlAct_SpecialMove_Decorator::OnMotionEvent(kind, parameter);
  }
  const bool watched = (kind == kGuardedEvent && hitType == 1) || (kind == kSkillHitEvent && hitType == 0);
  kxPlayer* enemy = GetEnemy();
  if (skillHit != 0 || !watched || hitDrvID == 0 || enemy == nullptr)
    return kxPlAct_SpecialMove_Decorator::OnMotionEvent(kind, parameter);
  // A super attack is not derived into while the opponent's timed mode runs.
  const char* target = manager != nullptr ? manager->GetActionName(hitDrvID) : nullptr;
  if (target != nullptr && std::strstr(target, "hha_") != nullptr && enemy->IsInTimeMode())
    return kxPlAct_SpecialMove_Decorator::OnMotionEvent(kind, parameter);
  const int32_t sender = GetHitSenderId();
  for (int32_t id : skillIds) {
    if (id != sender) continue;
    skillHit = 1;
    RequestDerived(hitDrvID);
    return true;
  }
  return kxPlAct_SpecialMove_Decorator::OnMotionEvent(kind, parameter);
}

void kxPlAct_SPMD_SkillHitDerived::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_SpecialMove_Decorator::End(nextId, next);
  if (endSpmSkillDie != 0 && (killSkillIfSucceeded == 0 || skillHit != 0) && owner != nullptr) {
    for (int32_t id : skillIds) {
      kxGameObjectSkill* object = kxFindLiveSideSkill(owner->GetSide(), id);
      if (object == nullptr) continue;
      if (triggerEventNoSkillDie != 0) object->FireEvent(triggerEventNoSkillDie - 1);
      kxMarkSkillDead(object);
    }
  }
  skillIds.clear();
}

int32_t kxPlAct_SPMD_SkillHitDerived::GetHitSenderId() const {
  const kxPlayer* enemy = GetEnemy();
  const kxPlayerDamage* damage = enemy != nullptr ? enemy->GetDamage() : nullptr;
  return damage != nullptr ? damage->GetCurrentHit().senderObjectId : -1;
}

bool kxPlAct_SPMD_SkillHitDerived::RequestDerived(int32_t id) { return RequestFollowUp(manager, id, kRequestKind); }

bool kxPlAct_SPMD_SkillHitDerived::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadActionId(element, "hitDrvID", &hitDrvID);
  if (const char* type = kxSpmData::FindText(element, "hitType")) {
    if (std::strcmp(type, "0") == 0) hitType = 0;
    if (std::strcmp(type, "1") == 0) hitType = 1;
  }
  kxSpmData::ReadBool(element, "endSpmSkillDie", &endSpmSkillDie);
  kxSpmData::ReadBool(element, "killSkillIfSucceeded", &killSkillIfSucceeded);
  kxSpmData::ReadInt(element, "triggerEventNoSkillDie", &triggerEventNoSkillDie);
  return true;
}
