#include "battle/player/kxpart4_player/xuv/actioncommand/kxplact_d_ddd_spmd_skillfirelimit.h"

#include "battle/player/kxplayer.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "cmn/kxgame.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_D_DDD_SPMD_SkillFireLimit, "kxPlAct_D_DDD_SPMD_SkillFireLimit",
                      kxPlAct_SPMD_SkillFireLimit);

kxPlAct_D_DDD_SPMD_SkillFireLimit::kxPlAct_D_DDD_SPMD_SkillFireLimit(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                                     kxPlayerActionManager* manager, const char* name,
                                                                     int32_t priority)
    : kxPlAct_SPMD_SkillFireLimit(inner, owner, manager, name, priority) {}

void kxPlAct_D_DDD_SPMD_SkillFireLimit::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SPMD_SkillFireLimit::Begin(previousId, previous);
  kxSkillObjectManager* objects = kxGame::Get().owned.skillObjectManager;
  if (objects == nullptr || owner == nullptr || limitMode != 1) return;
  const int32_t side = owner->GetSide();
  auto mine = [&](const kxGameObjectSkill* o) {
    return o->side == side && o->removalRequested == 0 && o->GetSkillIdHash() == skillNameKey;
  };
  int32_t count = 0;
  for (kxGameObjectSkill* o = objects->First(); o != nullptr; o = objects->Next())
    if (mine(o)) ++count;
  for (kxGameObjectSkill* o = objects->First(); o != nullptr && count >= limitCount; o = objects->Next()) {
    if (!mine(o)) continue;
    if (dieActionId == -1)
      o->RequestRemoval(0.0f);
    else if (o->GetCurrentActionId() != dieActionId)
      o->RequestAction(dieActionId);
    --count;
  }
}
