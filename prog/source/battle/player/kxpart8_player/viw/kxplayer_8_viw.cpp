#include "battle/player/kxpart8_player/viw/kxplayer_8_viw.h"

#include "battle/character/kxcharactermanager.h"
#include "battle/player/kxpart8_player/viw/kxstand_8_kiv.h"
#include "battle/player/kxplayer/action/kxactioncomboweight.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/kxplayer/kxplayermotionsupport.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "kxkernelmemory.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_8_VIW, "kxPlayer_8_VIW", kxPlayer_StandStyle);

namespace {

// The combo weight of the first normal move.
constexpr int32_t kViwWeightIndex = 2;
constexpr float kViwWeight = 3.0f;

}  // namespace

kxPlayer_8_VIW::kxPlayer_8_VIW(kxCharacterManager& manager) : kxPlayer_StandStyle(manager) {
  kxStand_8_KIV* kiv = kxNew<kxStand_8_KIV>(manager);
  if (kiv != nullptr) manager.AddCharacter(kiv);
  SetStandCharacter(kiv, kxStand_8_KIV::kCharaId);
  // Medium, heavy, the first and the third special move heavy, the first
  // super; with the Stand out the seventh special move light comes third.
  SetEasyBeatStep(0, 50, 6, 0);
  SetEasyBeatStep(1, 51, 7, 0);
  SetEasyBeatStep(2, 67, 7, 0);
  SetEasyBeatStep(3, 69, 7, 0);
  SetEasyBeatStep(4, 114, 7, 0);
  standOnSpmEntries[0] = SpmEntry{50, 6, 0};
  standOnSpmEntries[1] = SpmEntry{51, 7, 0};
  standOnSpmEntries[2] = SpmEntry{73, 5, 0};
  standOnSpmEntries[3] = SpmEntry{114, 7, 0};
}

kxPlayer_8_VIW::~kxPlayer_8_VIW() {
  kxCharacter_Stand* kiv = GetStandCharacter();
  if (kiv == nullptr) return;
  // The Stand's shapes live in this fighter's components: cleared first.
  kiv->DestroyHitShapes();
  SetStandCharacter(nullptr, kxStand_8_KIV::kCharaId);
  kxCharacterManager& manager = GetCharacterManager();
  const uint32_t id = kiv->GetId();
  if (manager.Find(id) == kiv) {
    manager.Remove(id);
  } else {
    kiv->owner = nullptr;
    kxDelete(kiv);
  }
}

kxStand_8_KIV* kxPlayer_8_VIW::GetKiv() const { return IsKindOf<kxStand_8_KIV>(GetStandCharacter()); }

int32_t kxPlayer_8_VIW::OnME_ATKHIT_ON(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  const int32_t result = kxPlayer_StandStyle::OnME_ATKHIT_ON(event, next);
  if (result == 0 || event == nullptr || event->damage == nullptr) return result;
  if (GetActionManager().GetCurrentId() != kFirstNormalMove) return result;
  kxDamageSpec harder = *event->damage;
  harder.knockBack += kExtraKnockBack;
  const kxmotion::Field name(event->text2);
  SetHitShapeGroup(0, &harder, name.c_str());
  return result;
}

bool kxPlayer_8_VIW::ApplyPendingAnimation(int32_t flag, int32_t faceFlag, int32_t callerKind) {
  bool slow = false;
  const int32_t requested = GetPendingAnimation().anmId;
  const bool mirrored = GetModelFlip() != 0;
  const bool exists = IsAnimationPending() != 0 && GetModel() != nullptr &&
                      ((mirrored && GetAnmData(requested, 1) != nullptr) || GetAnmData(requested, 0) != nullptr);
  if (exists) {
    const int32_t current = GetCurrentAnmId();
    if (current == kFirstNormalAnm && requested != kFirstNormalAnm) {
      SetAnmSpeedRate(1.0f);
      SetAnmSecondSpeedRate(1.0f);
    } else if (current != kFirstNormalAnm && requested == kFirstNormalAnm) {
      slow = true;
    }
  }
  if (!kxPlayer_StandStyle::ApplyPendingAnimation(flag, faceFlag, callerKind)) return false;
  if (slow) {
    SetAnmSpeedRate(kFirstNormalRate);
    SetAnmSecondSpeedRate(kFirstNormalRate);
  }
  return true;
}

void kxPlayer_8_VIW::RegisterActions(kxPlayer* opponent) {
  kxPlayer_StandStyle::RegisterActions(opponent);
  if (kxActionComboWeight* weights = GetActionManager().GetComboWeight())
    weights->SetWeight(kFirstNormalMove, kViwWeightIndex, kViwWeight);
}

void kxPlayer_8_VIW::EvalCpuCondition(zokxVector<uint32_t>* keys) const {
  if (keys == nullptr) return;
  static const kxHashedName reeling("EC_EN_ACT_DMG_ON"), ball("EC_SKL_BALL04_ON");
  if (const kxPlayer* enemy = GetEnemy()) {
    const int32_t action = enemy->GetActionManager().GetCurrentId();
    if (action == kPlActDmgNormal || action == kPlActDmgCollapse) keys->push_back(reeling.hash);
  }
  zokxVector<kxGameObjectSkill*> objects;
  CollectCharactersBySide(&objects, -1);
  for (const kxGameObjectSkill* object : objects) {
    if (object->side == GetSide() && object->GetSkillIdHash() == kBallSkillHash) {
      keys->push_back(ball.hash);
      break;
    }
  }
  kxPlayer_StandStyle::EvalCpuCondition(keys);
}
