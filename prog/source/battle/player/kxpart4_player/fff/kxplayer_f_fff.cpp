#include "battle/player/kxpart4_player/fff/kxplayer_f_fff.h"

#include <cstdio>
#include <cstring>

#include "battle/character/kxcharactermanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/damage/kxplayerdamageexpression.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxgameobjattachdraw.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxpart4_player/fff/kxstand_g_ggg.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/kxplayer/kxplayerhitcommon.h"
#include "battle/player/kxplayer/kxplayermotionsupport.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/ui/kxuibattlemanager.h"
#include "kxeventmanager.h"
#include "kxkernelmemory.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_F_FFF, "kxPlayer_F_FFF", kxPlayer_StandStyle);

namespace {

constexpr int32_t kActGhhaStart = 124;   // PL_ACT_GHHA_START
constexpr int32_t kActGhhaLeader = 125;  // PL_ACT_GHHA_LDR
constexpr uint32_t kStandOutBit = 0x800000u;
// Coordinates of the Stand's model that the fighter's motions name.
constexpr const char* kStandCoordPrefix = "4kux01t0 ";

bool Exists(int32_t id) {
  const kxGameObjectSkill* object = id >= 0 ? FindSkillObject(id) : nullptr;
  return object != nullptr && object->removalRequested == 0;
}

}  // namespace

kxPlayer_F_FFF::kxPlayer_F_FFF(kxCharacterManager& manager) : kxPlayer_StandStyle(manager) { Construct(&manager); }

kxPlayer_F_FFF::kxPlayer_F_FFF() { Construct(nullptr); }

void kxPlayer_F_FFF::Construct(kxCharacterManager* manager) {
  if (manager != nullptr) AdoptOwnStand(*manager, kxNew<kxStand_G_GGG>(*manager), kxStand_G_GGG::kCharaId);
  footprintIds.reserve(8);
  followingFootNames.reserve(4);
  groupingFootNames.reserve(4);
  // The three normal attacks need no Stand.
  standActionIds2[49] = 0;
  standActionIds2[50] = 0;
  standActionIds2[51] = 0;
  SetEasyBeatStep(0, 50, 6, 0);
  SetEasyBeatStep(1, 51, 7, 0);
  SetEasyBeatStep(2, 70, 5, 0);
  SetEasyBeatStep(3, 114, 7, 0);
  standOnSpmEntries[0] = {50, 6, 0};
  standOnSpmEntries[1] = {51, 7, 0};
  standOnSpmEntries[2] = {71, 5, 0};
  standOnSpmEntries[3] = {114, 7, 0};
}

kxPlayer_F_FFF::~kxPlayer_F_FFF() {
  ReleaseOwnStand();
  followingFootNames.clear();
  groupingFootNames.clear();
  footprintIds.clear();
  trailIds.clear();
}

kxStand_G_GGG* kxPlayer_F_FFF::GetGggStand() const { return IsKindOf<kxStand_G_GGG>(GetStandCharacter()); }

zokxTransformNode* kxPlayer_F_FFF::FindCoord(const char* name) const {
  if (name != nullptr && std::strstr(name, kStandCoordPrefix) != nullptr) {
    const kxCharacter_Stand* stand = GetStandCharacter();
    return stand != nullptr ? stand->FindCoord(name) : nullptr;
  }
  return kxPlayer_StandStyle::FindCoord(name);
}

bool kxPlayer_F_FFF::Listed(const zokxVector<zokxString>& names, const char* name) {
  for (const zokxString& s : names)
    if (std::strcmp(s.c_str(), name) == 0) return true;
  return false;
}

int32_t kxPlayer_F_FFF::ExecPositionedMotionEvent(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  if (event == nullptr) return kxPlayer_StandStyle::ExecPositionedMotionEvent(event, next);
  const kxmotion::Field name(event->text);
  if (!Listed(groupingFootNames, name.c_str())) ClearFootprints();
  if (kxPlayer_StandStyle::ExecPositionedMotionEvent(event, next) == 0) return 0;
  if (Listed(followingFootNames, name.c_str())) {
    if (trailIds.empty()) timeSkipped = 0;
    trailIds.push_back(GetLastSkillObjectId());
  }
  return 1;
}

int32_t kxPlayer_F_FFF::SelectFootSlots(int32_t n, int32_t slots[kFootSlotCount]) {
  if (n > kFootSlotCount) return 0;
  if (n >= 1) {
    slots[0] = kFootSlotBase + n;
    return 1;
  }
  for (int32_t i = 0; i < kFootSlotCount; ++i) slots[i] = kFootSlotBase + 1 + i;
  return kFootSlotCount;
}

void kxPlayer_F_FFF::FootParts(int32_t n, bool on) {
  kxPlayer* enemy = GetEnemy();
  kxGameObjDraw* model = enemy != nullptr ? enemy->GetModel() : nullptr;
  if (model == nullptr) return;
  int32_t slots[kFootSlotCount];
  const int32_t count = SelectFootSlots(n, slots);
  if (!on) {
    for (int32_t i = 0; i < count; ++i) model->ReleasePart(slots[i]);
    return;
  }
  for (int32_t i = 0; i < count; ++i) model->ShowPart(slots[i]);
  const zokxMatrix44 at = enemy->GetWorldMatrix();
  for (int32_t i = 0; i < count; ++i) {
    model->SetPartMatrix(slots[i], at);
    model->UnhidePart(slots[i]);
  }
}

void kxPlayer_F_FFF::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  if (event == nullptr) return;
  const kxmotion::Field name(event->text);
  const kxmotion::Field text(event->text2);
  kxPlayer* enemy = GetEnemy();
  if (name.Is("ADD_FOLLOWING_FOOT")) {
    followingFootNames.push_back(zokxString(text.c_str()));
  } else if (name.Is("ADD_GROUPING_FOOT")) {
    groupingFootNames.push_back(zokxString(text.c_str()));
  } else if (name.Is("GHA_KUX_FOOT_ON")) {
    FootParts(event->a0, true);
  } else if (name.Is("GHA_KUX_FOOT_OFF")) {
    FootParts(event->a0, false);
  } else if (name.Is("GHA_UI_OFS_ON")) {
    // The first float is the record's value, the second the third text's.
    hudOffsetA = event->value;
    const kxmotion::Field second(event->text3);
    float b = 0.0f;
    if (std::sscanf(second.c_str(), "%f", &b) == 1)
      hudOffsetB = b;
    else
      hudOffsetB = 0.0f;
    if (kxUiBattleManager* hud = kxUiBattleManager::Get()) {
      hud->AddHudOffsetA(hudOffsetA);
      hud->AddHudOffsetB(hudOffsetB);
    }
  } else if (name.Is("GHA_UI_OFS_OFF")) {
    if (kxUiBattleManager* hud = kxUiBattleManager::Get()) {
      hud->AddHudOffsetA(-hudOffsetA);
      hud->AddHudOffsetB(-hudOffsetB);
    }
    hudOffsetA = hudOffsetB = 0.0f;
  } else if (name.Is("ABSORB_LIFE_UI_DISP_ON")) {
    if (enemy != nullptr)
      if (kxUiBattleManager* hud = kxUiBattleManager::Get()) hud->SetSideHudMode(enemy->GetSide(), 2);
  } else if (name.Is("ABSORB_LIFE_UI_DISP_OFF")) {
    if (enemy != nullptr)
      if (kxUiBattleManager* hud = kxUiBattleManager::Get()) hud->SetSideHudMode(enemy->GetSide(), 3);
  } else {
    kxPlayer_StandStyle::ExecMotionCommand(event, next);
  }
}

void kxPlayer_F_FFF::GetConditionFlags(uint32_t* flags) const {
  kxPlayer_StandStyle::GetConditionFlags(flags);
  if (flags == nullptr) return;
  const int32_t current = GetActionManager().GetCurrentId();
  if (current != kActGhhaStart && current != kActGhhaLeader) return;
  if (savedStandOut != 0)
    *flags |= kStandOutBit;
  else
    *flags &= ~kStandOutBit;
}

bool kxPlayer_F_FFF::AttachTrailEffects(int32_t keep) {
  if (IsAnimationPending() != 0) {
    followingFootNames.clear();
    groupingFootNames.clear();
  }
  return kxPlayer_StandStyle::AttachTrailEffects(keep);
}

void kxPlayer_F_FFF::ResetMoveState() {
  kxPlayer_StandStyle::ResetMoveState();
  ClearFootprints();
}

void kxPlayer_F_FFF::Ctrl() {
  if (hitReacted != 0) {
    ClearFootprints();
    hitReacted = 0;
  }
  if (kxPlayer* enemy = GetEnemy()) {
    kxPlayerDamageExpression* looks = enemy->GetDamageExpression();
    if (enemy->GetHealthConditionCount(kAbsorbCondition) == 0 && looks != nullptr && looks->IsKindShown(kAbsorbLook))
      looks->EndStatusLook(kAbsorbLook);
  }
  kxPlayer_StandStyle::Ctrl();
}

void kxPlayer_F_FFF::UpdateTrail() {
  if (trailIds.empty()) return;
  if (footprintIds.empty() || !Exists(footprintIds.front())) {
    for (int32_t id : trailIds) {
      if (kxGameObjectSkill* object = Exists(id) ? FindSkillObject(id) : nullptr) object->RequestRemoval(0.0f);
      for (auto it = footprintIds.begin(); it != footprintIds.end(); ++it) {
        if (*it != id) continue;
        footprintIds.erase(it);
        break;
      }
    }
    trailIds.clear();
    return;
  }
  if (timeSkipped != 0)
    if (kxGameObjectSkill* first = FindSkillObject(footprintIds.front())) first->FireEvent(1);
}

void kxPlayer_F_FFF::PostCtrl() {
  UpdateTrail();
  kxPlayer_StandStyle::PostCtrl();
}

void kxPlayer_F_FFF::OnSkillStarted(int32_t handle, const kxSkillDefinition* definition) {
  kxPlayer_StandStyle::OnSkillStarted(handle, definition);
  footprintIds.push_back(handle);
}

int32_t kxPlayer_F_FFF::GetSkillFollowTarget(int32_t skillObjectId) const {
  for (size_t i = 0; i < footprintIds.size(); ++i)
    if (footprintIds[i] == skillObjectId) return i == 0 ? -1 : footprintIds[i - 1];
  return -1;
}

void kxPlayer_F_FFF::OnEvent(const kxEventRecord* event) {
  kxPlayer_StandStyle::OnEvent(event);
  if (event == nullptr || event->argCount <= 0) return;
  static const uint32_t kSkipped = kxEventNameHash("BeginTimeSkipped");
  if (event->nameHash == kSkipped && static_cast<int32_t>(event->args[0].value) == GetSide()) timeSkipped = 1;
}

void kxPlayer_F_FFF::StartGhhaLeader() {
  kxPlayer_StandStyle::StartGhhaLeader();
  ClearFootprints();
}

void kxPlayer_F_FFF::EvalCpuCondition(zokxVector<uint32_t>* keys) const {
  if (keys != nullptr) {
    static const uint32_t kAbsorbOn = kxHashedName("EC_ABSORB_VITALITY").hash;
    static const uint32_t kAbsorbOff = kxHashedName("EC_ABSORB_VITALITY_NOT").hash;
    static const uint32_t kPrintsOn = kxHashedName("EC_FOOT_PRINTS").hash;
    static const uint32_t kPrintsOff = kxHashedName("EC_FOOT_PRINTS_NOT").hash;
    const kxPlayer* enemy = GetEnemy();
    keys->push_back(enemy != nullptr && enemy->GetHealthConditionCount(kAbsorbCondition) != 0 ? kAbsorbOn : kAbsorbOff);
    bool prints = false;
    for (int32_t id : footprintIds) prints = prints || Exists(id);
    keys->push_back(prints ? kPrintsOn : kPrintsOff);
  }
  kxPlayer_StandStyle::EvalCpuCondition(keys);
}

void kxPlayer_F_FFF::ApplyAttackResult(kxDamageInfo& hit) {
  kxPlayer_StandStyle::ApplyAttackResult(hit);
  const kxDamageParamRow* row = GetDamageParam(hit.damageId);
  if (row == nullptr) return;
  // A grab takes the footprints at once; a damage reaction at the next Ctrl.
  if (kxhit::IsGrabKind(row) && hit.throwable != 0) {
    ClearFootprints();
    return;
  }
  if (GetDamageReactionAction(row->reactionKind, hit.attributes, hit.downHit) != 0) hitReacted = 1;
}

void kxPlayer_F_FFF::ClearFootprints() {
  if (kxPlayer* enemy = GetEnemy())
    if (enemy->GetHealthConditionCount(kAbsorbCondition) != 0)
      if (kxHealthManager* health = enemy->GetHealthManager()) health->Remove(kAbsorbCondition);
  for (int32_t id : footprintIds)
    if (kxGameObjectSkill* object = Exists(id) ? FindSkillObject(id) : nullptr) object->RequestRemoval(0.0f);
  footprintIds.clear();
  trailIds.clear();
  timeSkipped = 0;
}
