#include "battle/player/kxpart4_player/jox/kxplayer_4_jox_base.h"

#include <cmath>

#include "battle/player/kxpart4_player/jox/actioncommand/kxplact_4_wij_spmd_bomb.h"
#include "battle/player/kxpart4_player/jox/kxstand_4_wij.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_attack.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmfactory.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_4_JOX_Base, "kxPlayer_4_JOX_Base", kxPlayer_StandStyle);

namespace {

float LevelDistance(const zokxVector3& a, const zokxVector3& b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

// The distance from a fighter, or from its Stand while that is out.
float FighterDistance(const kxPlayer& fighter, const zokxVector3& point) {
  float distance = LevelDistance(fighter.GetPositionRef(), point);
  const auto* style = IsKindOf<const kxPlayer_StandStyle>(&fighter);
  if (style != nullptr && style->IsStandOut() && style->GetStand() != nullptr) {
    const float fromStand = LevelDistance(style->GetStand()->GetPositionRef(), point);
    if (fromStand < distance) distance = fromStand;
  }
  return distance;
}

}  // namespace

kxPlayer_4_JOX_Base::~kxPlayer_4_JOX_Base() { ReleaseOwnStand(); }

kxStand_4_WIJ_Base* kxPlayer_4_JOX_Base::GetBombStand() const {
  return IsKindOf<kxStand_4_WIJ_Base>(GetStandCharacter());
}

void kxPlayer_4_JOX_Base::UpdateBookPages(int32_t arg) {
  kxPlayer::UpdateBookPages(arg);
  kxCharacter_Stand* s = GetStandCharacter();
  // An active character's word is 1 (0 while it is taken out of play).
  if (s != nullptr && s->IsActive() != 0) s->UpdateBookPages(arg);
}

kxPlAct_SpecialMove* kxPlayer_4_JOX_Base::CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner,
                                                             const char* name, int32_t priority) {
  if (key == "4jox_bombDeco")
    return kxMakeSpmDecorator<kxPlAct_4_WIJ_SPMD_Bomb>(inner, this, &GetActionManager(), name, priority);
  return kxPlayer_StandStyle::CreateSpmDecorator(key, inner, name, priority);
}

float kxPlayer_4_JOX_Base::GetEnemyDistanceTo(const zokxVector3& point) const {
  const kxPlayer* enemy = GetEnemy();
  return enemy != nullptr ? FighterDistance(*enemy, point) : kNoDistance;
}

float kxPlayer_4_JOX_Base::GetOwnDistanceTo(const zokxVector3& point) const { return FighterDistance(*this, point); }

void kxPlayer_4_JOX_Base::EvalCommonCpuKeys(zokxVector<uint32_t>* keys) const {
  static const kxHashedName attack("EC_EN_ACT_ATTACK"), runFront("EC_EN_ACT_RUN_FRONT"), dmg("EC_EN_ACT_DMG_ON"),
      airDmg("EC_EN_ACT_AIRDMG_ON"), ownDmg("EC_ACT_DMG"), jumpAtk("EC_ACT_JUMP_ATK");
  if (const kxPlayer* enemy = GetEnemy()) {
    const kxPlayerActionManager& actions = enemy->GetActionManager();
    const int32_t id = actions.GetCurrentId();
    if (IsKindOf<kxPlAct_Attack>(actions.GetCurrentAction()) != nullptr) keys->push_back(attack.hash);
    if (id == kPlActStepFront || (id == kPlActRun && enemy->GetCurrentAnmId() == 72)) keys->push_back(runFront.hash);
    if (id == kPlActDmgNormal || id == kPlActDmgCollapse) keys->push_back(dmg.hash);
    if (id == kPlActDmgAir || id == kPlActDmgRise) keys->push_back(airDmg.hash);
  }
  if (IsKindOf<kxPlAct_Damage>(GetActionManager().GetCurrentAction()) != nullptr) keys->push_back(ownDmg.hash);
  const float distance = GetEnemyDistance();
  if (distance >= 180.0f && distance <= 300.0f) keys->push_back(jumpAtk.hash);
}

void kxPlayer_4_JOX_Base::EvalBombDistanceKeys(const zokxVector3& point, zokxVector<uint32_t>* keys) const {
  static const kxHashedName below1("EC_BOMBDIST_BELOW_1M"), below2("EC_BOMBDIST_BELOW_2M");
  static const kxHashedName over[5] = {kxHashedName("EC_BOMBDIST_OVER_2M"), kxHashedName("EC_BOMBDIST_OVER_3M"),
                                       kxHashedName("EC_BOMBDIST_OVER_4M"), kxHashedName("EC_BOMBDIST_OVER_5M"),
                                       kxHashedName("EC_BOMBDIST_OVER_6M")};
  const float own = GetOwnDistanceTo(point);
  if (own <= 100.0f) keys->push_back(below1.hash);
  if (own <= 200.0f) keys->push_back(below2.hash);
  for (int32_t i = 0; i < 5; ++i)
    if (own >= 200.0f + 100.0f * static_cast<float>(i)) keys->push_back(over[i].hash);
}

const kxGameObjectSkill* kxPlayer_4_JOX_Base::FindOwnSkillObject(int32_t (*kindOf)(uint32_t hash),
                                                                 int32_t* kind) const {
  zokxVector<kxGameObjectSkill*> objects;
  CollectCharactersBySide(&objects, -1);
  for (const kxGameObjectSkill* object : objects) {
    if (object == nullptr || object->spawnSide != GetSide()) continue;
    const int32_t found = kindOf(object->GetSkillIdHash());
    if (found < 0) continue;
    *kind = found;
    return object;
  }
  return nullptr;
}
