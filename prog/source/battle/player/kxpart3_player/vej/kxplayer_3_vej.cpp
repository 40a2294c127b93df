#include "battle/player/kxpart3_player/vej/kxplayer_3_vej.h"

#include <cmath>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/kxsituationfinish.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxpart3_player/vej/actioncommand/kxplact_3_vej_spmd_scrap.h"
#include "battle/player/kxpart3_player/vej/actioncommand/kxplact_3_vej_throw.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"
#include "battle/player/kxplayer/action/kxactioncomboweight.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/kxplayer/kxplayermotionsupport.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/skill/kxgameobjectskill.h"
#include "cmn/kxgame.h"
#include "kxkernelmemory.h"
#include "zokxsystem.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_3_VEJ, "kxPlayer_3_VEJ", kxPlayer);

namespace {

constexpr const char* kAreaName = "MAG_AREA";
constexpr const char* kMaxNotice = "SCM_3VEJ_SP_MAX";
constexpr const char* kHitNotice = "SCM_3VEJ_SPATK_01";
// The super-attack bit of a hit's attributes.
constexpr int32_t kSuperAttackBit = 16;
// The combo weights of the first normal move and the fifth special move.
constexpr int32_t kWeightIndex = 2;
constexpr float kWeight = 3.0f;
constexpr int32_t kFifthSpecialMove = 71;
// The option of side 1's set-up that keeps the magnet on for good.
constexpr int32_t kPermanentMagnetOption = 70;
constexpr float kNearlyZero = 1e-6f;

int32_t VejFrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr && system->GetFrameRate() > 0 ? static_cast<int32_t>(system->GetFrameRate()) : 30;
}

kxDuelJudge* StagedJudge() {
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel != nullptr && duel->GetJudge().HasGoals() ? &duel->GetJudge() : nullptr;
}

zokxVector3 Unit(const zokxVector3& v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (length < kNearlyZero) return zokxVector3(0.0f, 0.0f, 0.0f);
  return zokxVector3(v.x / length, v.y / length, v.z / length);
}

}  // namespace

kxPlayer_3_VEJ::kxPlayer_3_VEJ(kxCharacterManager& manager) : kxPlayer(manager) {
  // Medium, heavy, the first special move heavy, the first super.
  SetEasyBeatStep(0, 50, 6, 0);
  SetEasyBeatStep(1, 51, 7, 0);
  SetEasyBeatStep(2, 67, 7, 0);
  SetEasyBeatStep(3, 114, 7, 0);
}

int32_t kxPlayer_3_VEJ::MagnetLevelOf(float value, int32_t previous) {
  if (value >= 200.0f) return 2;
  if (value >= 100.0f) return 1;
  if (value >= 0.0f) return 0;
  return previous;
}

int32_t kxPlayer_3_VEJ::GetStrapBindFrame(int32_t level) const {
  static const char* const kNames[3] = {"strapBindFrame_Lv1", "strapBindFrame_Lv2", "strapBindFrame_Lv3"};
  if (level < 0 || level > 2) return 0;
  return static_cast<int32_t>(GetConstParam().GetFloat(kNames[level]));
}

float kxPlayer_3_VEJ::GetHhaDamageRate() const {
  static const char* const kNames[3] = {"hhaDamageRate_Lv1", "hhaDamageRate_Lv2", "hhaDamageRate_Lv3"};
  float rate = 1.0f;
  if (magnetLevel >= 0 && magnetLevel <= 2) GetConstParam().Find(kNames[magnetLevel], rate);
  return rate;
}

bool kxPlayer_3_VEJ::HasPermanentMagnetRule() {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  const kxDuelInput* side1 = duel != nullptr ? duel->GetDuelParam().GetPlayerParam(1) : nullptr;
  if (side1 == nullptr) return false;
  for (int32_t i = 0; i < 3; ++i)
    if (side1->GetCustomRecord(i).id == kPermanentMagnetOption) return true;
  return false;
}

// ---- Set-up and resets

void kxPlayer_3_VEJ::SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                                 const kxDuelInput* sideSetting, bool isSupport) {
  kxPlayer::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupport);
  if (kxCharacterEffect* effects = GetEffects()) effects->AddGroup(kAreaName);
  const kxConstParamTable& constants = GetConstParam();
  forceIncStep = constants.GetFloat("magForceIncStep");
  forceDecStep = -constants.GetFloat("magForceDecStep");
  areaRadius = constants.GetFloat("magAreaRadius");
  maxLevelKeepFrames = static_cast<float>(VejFrameRate()) * constants.GetFloat("magMaxLvKeepFrame") / 30.0f;
}

void kxPlayer_3_VEJ::ResetMoveState() {
  kxPlayer::ResetMoveState();
  magnetSkillId = magnetMaxSkillId = risingSkillId = -1;
  keepTimer.Reset();
  junkTimer.Reset();
  ready = 0;
}

void kxPlayer_3_VEJ::ResetMagnet() {
  magnetLevel = 0;
  magnetGauge.SetClamped(0.0f);
  keepTimer.Reset();
}

void kxPlayer_3_VEJ::ResetStatusForRound() {
  kxPlayer::ResetStatusForRound();
  magnetSkillId = magnetMaxSkillId = risingSkillId = -1;
  ResetMagnet();
  junkTimer.Reset();
}

void kxPlayer_3_VEJ::Revive() {
  kxPlayer::Revive();
  if (!HasPermanentMagnetRule()) return;
  magnetGauge.SetClamped(magnetGauge.GetMax());
  UpdateMagnetLevel();
  GiveMagnetCondition();
}

void kxPlayer_3_VEJ::RegisterActions(kxPlayer* opponent) {
  kxPlayer::RegisterActions(opponent);
  AddAction<kxPlAct_3_VEJ_Throw>(kPlActThrow, "Throw", 6);
  if (kxActionComboWeight* weights = GetActionManager().GetComboWeight()) {
    weights->SetWeight(kPlActNmmFirst, kWeightIndex, kWeight);
    weights->SetWeight(kFifthSpecialMove, kWeightIndex, kWeight);
  }
}

// ---- The magnet

void kxPlayer_3_VEJ::GiveMagnetCondition() {
  kxPlayer* enemy = GetEnemy();
  kxHealthManager* health = enemy != nullptr ? enemy->GetHealthManager() : nullptr;
  if (health == nullptr || health->IsConditionActive(kMagnetCondition)) return;
  kxHealthRequest request;
  request.conditionId = kMagnetCondition;
  request.args[0] = areaRadius;
  health->Add(request);
}

void kxPlayer_3_VEJ::UpdateMagnetLevel() {
  const int32_t previous = magnetLevel;
  magnetLevel = MagnetLevelOf(magnetGauge.GetValue(), previous);
  if (magnetLevel == 2 && previous != 2 && GetSide() == 0)
    if (kxDuelJudge* judge = StagedJudge()) judge->NotifyScm(kMaxNotice, false);
}

void kxPlayer_3_VEJ::UpdateMagnet() {
  kxPlayer* enemy = GetEnemy();
  kxHealthManager* health = enemy != nullptr ? enemy->GetHealthManager() : nullptr;
  if (ready == 1 && !HasPermanentMagnetRule() && !kxBattleDirectionManager::IsDirecting(-1) && !IsInHitStop() &&
      health != nullptr) {
    const bool inField = static_cast<int32_t>(health->GetParamProduct(kMagnetCondition, 0)) != 0;
    if (inField)
      keepTimer.Reset();
    else if (magnetLevel == 2 && !keepTimer.IsRunning())
      keepTimer.Start(static_cast<int32_t>(maxLevelKeepFrames), 0);
    if (health->IsConditionActive(kMagnetCondition)) {
      if (inField)
        magnetGauge.AddClamped(forceIncStep);
      else if (!keepTimer.IsRunning() || keepTimer.IsExpired())
        magnetGauge.AddClamped(forceDecStep);
      if (!(magnetGauge.GetValue() > 0.0f)) health->Remove(kMagnetCondition);
    }
  }
  UpdateMagnetLevel();
  kxCharacterEffect* effects = GetEffects();
  if (effects == nullptr) return;
  if (magnetGauge.GetValue() != magnetGauge.GetMin()) {
    if (!effects->IsPlaying(kAreaName)) {
      effects->PlayAt(kMagnetAreaEffect, kAreaName, GetPositionRef(), 0, -1);
      effects->AddToGroup(kAreaName, kAreaName);
      ApplyAreaVisibility();
    }
  } else if (effects->IsPlaying(kAreaName)) {
    effects->StopByName(kAreaName, 10);
  }
}

void kxPlayer_3_VEJ::ApplyAreaVisibility() {
  kxCharacterEffect* effects = GetEffects();
  if (effects == nullptr) return;
  const kxGameObjDraw* model = GetModel();
  const int32_t action = GetActionManager().GetCurrentId();
  const bool visible = (model == nullptr || model->GetAlpha() > 0.0f) &&
                       !kxBattleDirectionManager::IsDirectionKind(6, -1) && action != kPlActWin &&
                       action != kPlActBattleEnd && !IsTimeStopped();
  effects->SetGroupFlags(kAreaName, visible ? 1 : 0, 1);
}

void kxPlayer_3_VEJ::CtrlGauge() {
  UpdateMagnet();
  if (junkTimer.IsRunning() && junkTimer.IsExpired()) FireJunk();
  kxPlayer::CtrlGauge();
}

void kxPlayer_3_VEJ::PostCtrlAnmAndMove() {
  kxPlayer::PostCtrlAnmAndMove();
  ApplyAreaVisibility();
}

void kxPlayer_3_VEJ::AfterCharacterCollisionWork() {
  kxPlayer::AfterCharacterCollisionWork();
  // The area follows the fighter.
  if (kxCharacterEffect* effects = GetEffects()) {
    if (effects->IsPlaying(kAreaName)) effects->SetPosition(kAreaName, GetPositionRef());
  }
}

void kxPlayer_3_VEJ::GetConditionFlags(uint32_t* flags) const {
  kxPlayer::GetConditionFlags(flags);
  if (flags == nullptr) return;
  static const uint32_t kLevelFlags[3] = {0x100u, 0x300u, 0x700u};
  if (magnetLevel >= 0 && magnetLevel <= 2) *flags |= kLevelFlags[magnetLevel];
}

float kxPlayer_3_VEJ::AdjustAttributeDamageAsAttacker(float damage, const kxFlagSet128& attributes, float value) {
  value = kxPlayer::AdjustAttributeDamageAsAttacker(damage, attributes, value);
  if (attributes.Has(kSuperAttackBit)) value *= GetHhaDamageRate();
  return value;
}

void kxPlayer_3_VEJ::StartGhhaLeader() {
  kxPlayer::StartGhhaLeader();
  if (kxGameObjectSkill* magnet = magnetSkillId >= 0 ? FindSkillObject(magnetSkillId) : nullptr) magnet->FireEvent(0);
}

void kxPlayer_3_VEJ::StartGhhaFollow() {
  kxPlayer::StartGhhaFollow();
  if (!HasPermanentMagnetRule()) {
    if (kxPlayer* enemy = GetEnemy())
      if (kxHealthManager* health = enemy->GetHealthManager()) health->Remove(kMagnetCondition);
    if (kxCharacterEffect* effects = GetEffects()) effects->StopByName(kAreaName, 0);
    ResetMagnet();
  }
  junkTimer.Reset();
}

// ---- Skills and hits

void kxPlayer_3_VEJ::SendLevelEvent(int32_t index) {
  int32_t value;
  if (index >= kLevelSkillFirst && index <= kLevelSkillLast)
    value = magnetLevel;
  else if (index == kLandingSkill)
    value = IsSupportFighter() ? 1 : launchLevel;
  else
    return;
  if (kxGameObjectSkill* last = FindSkillObject(GetLastSkillObjectId())) last->FireEvent(value);
}

int32_t kxPlayer_3_VEJ::ExecPositionedMotionEvent(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  if (kxPlayer::ExecPositionedMotionEvent(event, next) == 0) return 0;
  if (event == nullptr) return 1;
  const kxmotion::Field name(event->text);
  const int32_t index = FindNameIndex(name.c_str());
  const int32_t spawned = GetLastSkillObjectId();
  if (index == kMagnetSkill) {
    magnetSkillId = spawned;
  } else if (index == kRisingSkill) {
    risingSkillId = spawned;
    launchDirection = GetFacingShown();
    launchLevel = magnetLevel;
    if (const kxGameObjectSkill* rising = FindSkillObject(spawned)) risingPrevious = rising->GetPositionRef();
  } else if (index == kMagnetMaxSkill) {
    magnetMaxSkillId = spawned;
  }
  SendLevelEvent(index);
  return 1;
}

void kxPlayer_3_VEJ::OnMagnetHit() {
  magnetGauge.AddRatio(0.25f);
  UpdateMagnetLevel();
  magnetSkillId = -1;
  GiveMagnetCondition();
  if (GetSide() == 1)
    if (kxDuelJudge* judge = StagedJudge()) judge->NotifyScm(kHitNotice, false);
}

void kxPlayer_3_VEJ::OnMagnetMaxHit() {
  magnetGauge.SetClamped(magnetGauge.GetMax());
  UpdateMagnetLevel();
  magnetSkillId = -1;
  keepTimer.Start(static_cast<int32_t>(maxLevelKeepFrames), 0);
  GiveMagnetCondition();
}

void kxPlayer_3_VEJ::ReactToHit(const kxDamageInfo& hit, bool guarded) {
  const int32_t sender = hit.senderObjectId;
  if (sender < 0) return;
  if (magnetSkillId >= 0 && sender == magnetSkillId)
    OnMagnetHit();
  else if (!guarded && magnetMaxSkillId >= 0 && sender == magnetMaxSkillId)
    OnMagnetMaxHit();
}

void kxPlayer_3_VEJ::OnAttackHit(const kxDamageInfo& hit, kxPlayer* defender) {
  kxPlayer::OnAttackHit(hit, defender);
  ReactToHit(hit, false);
}

void kxPlayer_3_VEJ::OnAttackGuarded(const kxDamageInfo& hit, kxPlayer* defender) {
  kxPlayer::OnAttackGuarded(hit, defender);
  ReactToHit(hit, true);
}

void kxPlayer_3_VEJ::OnSkillHit(const kxDamageInfo& hit, kxPlayer* defender) {
  kxPlayer::OnSkillHit(hit, defender);
  if (hit.IsHitResult()) ReactToHit(hit, false);
}

void kxPlayer_3_VEJ::OnSkillGuarded(const kxDamageInfo& hit, kxPlayer* defender) {
  kxPlayer::OnSkillGuarded(hit, defender);
  ReactToHit(hit, true);
}

// ---- Motion commands and the junk projectile

void kxPlayer_3_VEJ::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  kxPlayer::ExecMotionCommand(event, next);
  if (event == nullptr) return;
  const kxmotion::Field name(event->text);
  if (name.Is("SET_SPM04_SKILL_TIMER")) {
    ReserveJunk(*event);
  } else if (name.Is("GHA_START")) {
    if (kxGameObjectSkill* last = FindSkillObject(GetLastSkillObjectId())) last->visuals.StopAddedEffects();
  } else if (name.Is("MAG_GAUGE_UP")) {
    magnetGauge.AddRatio(static_cast<float>(event->a0) / 100.0f);
    UpdateMagnetLevel();
  }
}

void kxPlayer_3_VEJ::ReserveJunk(const kxMotionEventRecord& event) {
  // The delay in duel frames, then the offsets forward, up and sideways
  // from the hips.
  junkTimer.Start(VejFrameRate() * event.a0 / 30, 0);
  const float forwardOffset = static_cast<float>(event.a1);
  const float upOffset = static_cast<float>(event.a2);
  const float sideOffset = static_cast<float>(event.a3);
  zokxVector3 bone = GetPositionRef();
  GetCoordPosition(&bone, "trall");
  zokxVector3 forward = GetFacingShown();
  forward.z = 0.0f;
  forward = Unit(forward);
  if (forward.x == 0.0f && forward.y == 0.0f) forward = zokxVector3(1.0f, 0.0f, 0.0f);
  const zokxVector3 up(0.0f, 0.0f, 1.0f);
  zokxVector3 side(forward.y * up.z - forward.z * up.y, forward.z * up.x - forward.x * up.z,
                   forward.x * up.y - forward.y * up.x);
  if (GetModelFlip() != 0) side = zokxVector3(-side.x, -side.y, -side.z);
  junkPosition = zokxVector3(bone.x + forward.x * forwardOffset + side.x * sideOffset + up.x * upOffset,
                             bone.y + forward.y * forwardOffset + side.y * sideOffset + up.y * upOffset,
                             bone.z + forward.z * forwardOffset + side.z * sideOffset + up.z * upOffset);
  junkDirection =
      Unit(zokxVector3(aimPoint.x - junkPosition.x, aimPoint.y - junkPosition.y, aimPoint.z - junkPosition.z));
  // The reserving action, for the projectile's hits.
  junkOrigin = kxSkillAttackSource();
  junkOrigin.actionId = GetActionManager().GetCurrentId();
  junkOrigin.duelFrame = kxGame::GetDuelFrame();
  junkOrigin.hasSpecialMove = IsKindOf<kxPlAct_SpecialMove>(GetActionManager().GetCurrentAction()) != nullptr ? 1 : 0;
}

void kxPlayer_3_VEJ::FireJunk() {
  junkTimer.Reset();
  const int32_t level = magnetLevel >= 0 && magnetLevel <= 2 ? magnetLevel : 0;
  const int32_t skillId = LookupNamedId(GetSkillTable(), kJunkSkill + level);
  if (skillId >= 0) EntrySkillAt(skillId, junkPosition, &junkDirection, &junkOrigin);
}

void kxPlayer_3_VEJ::PostCtrl() {
  kxPlayer::PostCtrl();
  if (kxGame::IsOddDuelFrame()) TrackRisingObject();
}

void kxPlayer_3_VEJ::TrackRisingObject() {
  if (risingSkillId < 0) return;
  kxGameObjectSkill* rising = FindSkillObject(risingSkillId);
  if (rising == nullptr) {
    risingSkillId = -1;
    return;
  }
  const zokxVector3 now = rising->GetPositionRef();
  if (now.z < kRisingHeight) {
    risingPrevious = now;
    return;
  }
  // The previous height always lies below the line, so the path crosses it
  // between the two points.
  const float h0 = risingPrevious.z;
  const float t = (kRisingHeight - h0) / (now.z - h0);
  const zokxVector3 cross(risingPrevious.x + (now.x - risingPrevious.x) * t,
                          risingPrevious.y + (now.y - risingPrevious.y) * t, 0.0f);
  const kxSkillAttackSource origin = rising->GetAttackSource();
  const int32_t skillId = LookupNamedId(GetSkillTable(), kLandingSkill);
  if (skillId >= 0 && EntrySkillAt(skillId, cross, &launchDirection, &origin) >= 0) SendLevelEvent(kLandingSkill);
  rising->RequestEnd();
  rising->RequestRemoval(0.0f);
  risingSkillId = -1;
}

// ---- Moves and the computer

kxPlAct_SpecialMove* kxPlayer_3_VEJ::CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                                        int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxPlayer::CreateSpmDecorator(key, inner, name, priority)) return made;
  if (key == "3vej_scrapDeco") return kxNew<kxPlAct_3_VEJ_SPMD_Scrap>(inner, this, &GetActionManager(), name, priority);
  return nullptr;
}

void kxPlayer_3_VEJ::EvalCpuCondition(zokxVector<uint32_t>* keys) const {
  kxPlayer::EvalCpuCondition(keys);
  if (keys == nullptr) return;
  static const kxHashedName below1("EC_BELOW_MAGLEVEL_1"), below2("EC_BELOW_MAGLEVEL_2"), over2("EC_OVER_MAGLEVEL_2"),
      over3("EC_OVER_MAGLEVEL_3"), junk("EC_RSV_GARAKUTA");
  if (magnetLevel <= 0) keys->push_back(below1.hash);
  if (magnetLevel <= 1) keys->push_back(below2.hash);
  if (magnetLevel >= 1) keys->push_back(over2.hash);
  if (magnetLevel >= 2) keys->push_back(over3.hash);
  if (junkTimer.IsRunning()) keys->push_back(junk.hash);
}
