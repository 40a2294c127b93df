#include "battle/player/kxpart4_player/xuv/kxplayer_d_ddd.h"

#include "battle/player/kxpart4_player/xuv/kxplact_d_ddd_spmd_standattackreset.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "cmn/kxgame.h"
#include "kxkernelmemory.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_D_DDD, "kxPlayer_D_DDD", kxPlayer);

kxPlAct_SpecialMove* kxPlayer_D_DDD::CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                                        int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxPlayer::CreateSpmDecorator(key, inner, name, priority)) return made;
  if (key == "Dddd_StandAttackReset")
    return kxNew<kxPlAct_D_DDD_SPMD_StandAttackReset>(inner, this, &GetActionManager(), name, priority);
  return nullptr;
}

void kxPlayer_D_DDD::ResetStandAttack() {
  kxSkillObjectManager* objects = kxGame::Get().owned.skillObjectManager;
  for (int32_t& id : standAttack.objectIds) {
    if (id == -1) continue;
    kxGameObjectSkill* object = objects != nullptr ? objects->FindSkill(static_cast<uint32_t>(id)) : nullptr;
    if (object == nullptr) continue;
    object->RequestRemoval(0.0f);
    id = -1;
  }
  for (zokxVector<int32_t>& list : standAttack.records) list.clear();
}
