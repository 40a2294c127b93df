#include "battle/player/kxpart3_player/qaz/kxplayer_3_qaz.h"

#include "battle/kxbattledirectionmanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/kxcharacter_base/kxconstparamtable.h"
#include "battle/player/kxpart3_player/kxpart3_damagemarks.h"
#include "battle/player/kxpart3_player/qaz/actioncommand/kxplact_3_qaz_attack.h"
#include "battle/player/kxpart3_player/qaz/actioncommand/kxplact_3_qaz_spmd.h"
#include "battle/player/kxpart3_player/qaz/actioncommand/kxplact_3_qaz_support.h"
#include "battle/player/kxpart3_player/qaz/kxstand_3_zej.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_attack_h.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_attack_l.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_attack_m.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmfactory.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/kxplayer/kxplayermotionsupport.h"
#include "battle/player/kxplayerrecoverylife.h"
#include "battle/player/param/kxmotionevent.h"
#include "cmn/kxgame.h"
#include "kxkernelmemory.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_3_QAZ, "kxPlayer_3_QAZ", kxPlayer_StandStyle);

namespace {

constexpr int32_t kSpinReaction = 29;
constexpr int32_t kSpinAttribute = 29;
constexpr int32_t kCondition52 = 52;
// Actions during which the body shows although the Stand is out.
constexpr int32_t kBodyShownActions[] = {112, 124, 125, 126, 140};
// Battle directions during which the body still rides inside the Stand.
constexpr int32_t kInsideDirections[] = {2, 3, 16, 17, 18};

}  // namespace

kxPlayer_3_QAZ::kxPlayer_3_QAZ(kxCharacterManager& manager) : kxPlayer_StandStyle(manager) { Construct(&manager); }

kxPlayer_3_QAZ::kxPlayer_3_QAZ() { Construct(nullptr); }

void kxPlayer_3_QAZ::Construct(kxCharacterManager* manager) {
  if (manager != nullptr) AdoptOwnStand(*manager, kxNew<kxStand_3_ZEJ>(*manager), kxStand_3_ZEJ::kCharaId);
  // Medium, heavy, the first special move and the first super.
  for (int32_t i = 0; i < 10; ++i) SetEasyBeatStep(i, 0, 0, 0);
  SetEasyBeatStep(0, 50, 6, 0);
  SetEasyBeatStep(1, 51, 7, 0);
  SetEasyBeatStep(2, 67, 7, 0);
  SetEasyBeatStep(3, 114, 7, 0);
}

kxPlayer_3_QAZ::~kxPlayer_3_QAZ() { ReleaseOwnStand(); }

kxStand_3_ZEJ* kxPlayer_3_QAZ::GetZej() const { return IsKindOf<kxStand_3_ZEJ>(GetStandCharacter()); }

void kxPlayer_3_QAZ::SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                                 const kxDuelInput* sideSetting, bool isSupport) {
  kxPlayer_StandStyle::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupport);
  const kxConstParamTable& constants = GetConstParam();
  constants.Find("standGaugeRcvVal", recoveryStep);
  constants.Find("standGaugeCsmVal", drainStep);
  constants.Find("standGaugeHitCsmVal", hitCost);
  constants.Find("standGaugeGrdCsmVal", guardCost);
}

void kxPlayer_3_QAZ::RegisterActions(kxPlayer* opponent) {
  kxPlayer_StandStyle::RegisterActions(opponent);
  RegisterAttacks(IsStandOut());
  if (isSupport != 0) {
    AddAction<kxPlAct_3_QAZ_SupportAppeal>(kSupportAppealAction, "SupportAppeal", 6);
    AddAction<kxPlAct_3_QAZ_SupportLeave>(kSupportLeaveAction, "SupportLeave", 6);
  }
}

void kxPlayer_3_QAZ::RegisterAttacks(bool own) {
  if (own) {
    AddAction<kxPlAct_3_QAZ_Attack_L>(49, "Attack_L", 6);
    AddAction<kxPlAct_3_QAZ_Attack_M>(50, "Attack_M", 6);
    AddAction<kxPlAct_3_QAZ_Attack_H>(51, "Attack_H", 6);
  } else {
    AddAction<kxPlAct_Attack_L>(49, "Attack_L", 6);
    AddAction<kxPlAct_Attack_M>(50, "Attack_M", 6);
    AddAction<kxPlAct_Attack_H>(51, "Attack_H", 6);
  }
}

void kxPlayer_3_QAZ::ApplyStandPermissions() {
  if (ready == 0) return;
  const int32_t allowed = IsStandOut() ? 0 : 1;
  for (int32_t id : kStandOffOnly) GetActionManager().SetEnabled(id, allowed);
}

void kxPlayer_3_QAZ::StandOn() {
  kxPlayer_StandStyle::StandOn();
  RegisterAttacks(true);
  ApplyStandPermissions();
}

void kxPlayer_3_QAZ::StandOff() {
  kxPlayer_StandStyle::StandOff();
  RegisterAttacks(false);
  ApplyStandPermissions();
}

void kxPlayer_3_QAZ::Show() {
  kxPlayer_StandStyle::Show();
  if (supportStandShown != 0)
    if (kxCharacter_Stand* stand = GetStandCharacter()) stand->Appear();
}

void kxPlayer_3_QAZ::Hide() {
  kxPlayer_StandStyle::Hide();
  if (kxCharacter_Stand* stand = GetStandCharacter()) stand->Disappear();
}

void kxPlayer_3_QAZ::StandOnAtOnce(int32_t raise) {
  if (isSupport != 0) supportStandShown = 1;
  kxPlayer_StandStyle::StandOnAtOnce(raise);
  RegisterAttacks(true);
  ApplyStandPermissions();
}

void kxPlayer_3_QAZ::StandOffAtOnce(int32_t withEffect) {
  kxPlayer_StandStyle::StandOffAtOnce(withEffect);
  RegisterAttacks(false);
  ApplyStandPermissions();
}

bool kxPlayer_3_QAZ::CanForceStandOff() const {
  return !IsInHitStop() && !IsHitStopPending() && !IsTimeStopped() &&
         GetActionManager().GetCurrentId() != kStyleAction && !kxBattleDirectionManager::IsDirecting(-1);
}

void kxPlayer_3_QAZ::CtrlMove() {
  kxPlayer_StandStyle::CtrlMove();
  if (!kxGame::IsEvenDuelFrame() || !CanForceStandOff()) return;
  if (!IsStandOut()) {
    standPower.AddClamped(recoveryStep);
    return;
  }
  standPower.AddClamped(drainStep);
  // Run dry, the Stand goes only on solid ground.
  if (standPower.GetValue() <= standPower.GetMin() && GetGroundState() == 2 && GetActionManager().IsInFreeState())
    ChangeAction(kStyleAction, 15);
}

void kxPlayer_3_QAZ::CtrlComboWeightStep() {
  if (!IsInHitStop() && !IsHitStopRequested() && !IsTimeStopped() && IsStandOut() && GetGroundState() == 2 &&
      standPower.GetValue() <= standPower.GetMin() && GetActionManager().GetCurrentId() != kStyleAction)
    ChangeAction(kStyleAction, 15);
  kxPlayer_StandStyle::CtrlComboWeightStep();
}

void kxPlayer_3_QAZ::UpdateInsideStand() {
  // A support character whose side asked it to leave puts its Stand away;
  // while its Stand is out it stays inside it whatever it does.
  if (isSupport != 0 && kxQazSupportLeaveRequested(this)) {
    if (IsStandOut()) StandOffAtOnce(1);
    supportStandShown = 0;
  } else if (isSupport != 0 && IsStandOut()) {
    bodyInside = 1;
    SetFootstepSound(0);
    return;
  }
  bool inside = IsStandOut();
  const int32_t current = GetActionManager().GetCurrentId();
  for (int32_t id : kBodyShownActions)
    if (current == id) inside = false;
  if (inside && kxBattleDirectionManager::IsDirecting(-1)) {
    bool kept = false;
    for (int32_t kind : kInsideDirections) kept = kept || kxBattleDirectionManager::IsDirectionKind(kind, -1);
    inside = kept;
  }
  bodyInside = inside ? 1 : 0;
  // Footsteps are silent while it rides inside the Stand.
  SetFootstepSound(IsStandOut() ? 0 : 1);
}

void kxPlayer_3_QAZ::PostCtrlAnmAndMove() {
  kxPlayer_StandStyle::PostCtrlAnmAndMove();
  UpdateInsideStand();
}

void kxPlayer_3_QAZ::DrawBody() {
  if (bodyInside == 0) {
    kxPlayer_StandStyle::DrawBody();
    return;
  }
  PostDrawBody();
}

void kxPlayer_3_QAZ::OnRoundBegin() {
  kxPlayer_StandStyle::OnRoundBegin();
  ready = 1;
  ApplyStandPermissions();
}

void kxPlayer_3_QAZ::Halt() {
  kxPlayer_StandStyle::Halt();
  ready = 0;
}

void kxPlayer_3_QAZ::ResetForRound() {
  kxPlayer_StandStyle::ResetForRound();
  supportStandShown = 0;
  if (IsStandOut()) StandOffAtOnce(1);
}

void kxPlayer_3_QAZ::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  if (event != nullptr) {
    const kxmotion::Field name(event->text);
    if (name.Is("SET_HOLE_SKILL")) {
      if (kxStand_3_ZEJ* zej = GetZej()) {
        const int32_t skill = LookupNamedId(GetSkillTable(), kxStand_3_ZEJ::kHoleSkillName);
        zokxVector3 at = zej->GetPositionRef();
        at.z = 0.0f;
        const zokxVector3 direction = zej->GetFacingTarget();
        if (skill >= 0) EntrySkillAt(skill, at, &direction, nullptr);
      }
    } else if (name.Is("ADD_STAND_GAUGE")) {
      standPower.AddClamped(event->value);
    }
  }
  kxPlayer_StandStyle::ExecMotionCommand(event, next);
}

int32_t kxPlayer_3_QAZ::PlayVoiceSlotOnce(int32_t id) {
  const kxPlayer* enemy = GetEnemy();
  if (enemy != nullptr && enemy->GetCharaId() == kSwapOpponent && id == kSwappedVoice) id = kSwapVoice;
  return kxPlayer_StandStyle::PlayVoiceSlotOnce(id);
}

kxPlAct_SpecialMove* kxPlayer_3_QAZ::CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                                        int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxPlayer_StandStyle::CreateSpmDecorator(key, inner, name, priority)) return made;
  if (key == "Kkkk01")
    return kxMakeSpmDecorator<kxPlAct_3_QAZ_SPMD_StandSPM_Executability>(inner, this, &GetActionManager(), name,
                                                                         priority);
  if (key == "subspace")
    return kxMakeSpmDecorator<kxPlAct_3_QAZ_SPMD_IsHitSPM17>(inner, this, &GetActionManager(), name, priority);
  return nullptr;
}

void kxPlayer_3_QAZ::EvalCpuCondition(zokxVector<uint32_t>* keys) const {
  if (keys != nullptr) {
    static const kxHashedName none("ST_PWR_NONE"), notNone("ST_PWR_NOT_NONE"), max("ST_PWR_MAX"),
        notMax("ST_PWR_NOT_MAX");
    static const kxHashedName over[4] = {kxHashedName("ST_PWR_OVER_20"), kxHashedName("ST_PWR_OVER_40"),
                                         kxHashedName("ST_PWR_OVER_60"), kxHashedName("ST_PWR_OVER_80")};
    static const kxHashedName under[4] = {kxHashedName("ST_PWR_UNDER_20"), kxHashedName("ST_PWR_UNDER_40"),
                                          kxHashedName("ST_PWR_UNDER_60"), kxHashedName("ST_PWR_UNDER_80")};
    const float r = GetStandPowerRatio();
    keys->push_back(r <= 0.0f ? none.hash : notNone.hash);
    keys->push_back(r >= 1.0f ? max.hash : notMax.hash);
    const float marks[4] = {0.2f, 0.4f, 0.6f, 0.8f};
    for (int32_t i = 0; i < 4; ++i) {
      if (r >= marks[i]) keys->push_back(over[i].hash);
      if (r <= marks[i]) keys->push_back(under[i].hash);
    }
  }
  kxPlayer_StandStyle::EvalCpuCondition(keys);
}

void kxPlayer_3_QAZ::ApplyAttackResult(kxDamageInfo& hit) {
  const bool wasOut = IsStandOut();
  kxPlayer_StandStyle::ApplyAttackResult(hit);
  if (!wasOut) return;
  standPower.AddClamped(hitCost);
  const kxPlayerActionManager& actions = GetActionManager();
  const bool spins = actions.GetPending().id == kSpinReaction || actions.GetCurrentId() == kSpinReaction;
  if ((hit.attributes.Has(kSpinAttribute) || spins) && IsStandOut()) StandOffAtOnce(1);
}

void kxPlayer_3_QAZ::ApplyGuardResult(kxDamageInfo& hit) {
  kxPlayer_StandStyle::ApplyGuardResult(hit);
  if (IsStandOut()) standPower.AddClamped(guardCost);
}

bool kxPlayer_3_QAZ::AcceptsHealthCondition(int32_t id) const {
  if (id == kCondition52 && IsStandOut()) return false;
  return kxPlayer_StandStyle::AcceptsHealthCondition(id);
}

bool kxPlayer_3_QAZ::TryStylishGuard(const kxDamageInfo& hit, int32_t* value) {
  if (IsStandOut()) return false;
  return kxPlayer_StandStyle::TryStylishGuard(hit, value);
}

bool kxPlayer_3_QAZ::CanStylishGuardNut() const { return !IsStandOut() && kxPlayer_StandStyle::CanStylishGuardNut(); }

void kxPlayer_3_QAZ::PlayLandingEffect(bool heavy) {
  if (IsStandOut()) return;
  kxPlayer_StandStyle::PlayLandingEffect(heavy);
}

int32_t kxPlayer_3_QAZ::OnME_GION_BEGIN(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  if (event != nullptr && IsStandOut()) {
    const kxmotion::Field word(event->text2);
    if (word.Is("CMN_WALK") || word.Is("CMN_RUN_LOOP")) return 1;
  }
  return kxPlayer_StandStyle::OnME_GION_BEGIN(event, next);
}

void kxPlayer_3_QAZ::OnLockBegin() {
  if (IsStandOut()) StandOffAtOnce(1);
  kxPlayer_StandStyle::OnLockBegin();
}

void kxPlayer_3_QAZ::OnThrownBegin() {
  if (IsStandOut()) StandOffAtOnce(1);
  kxPlayer_StandStyle::OnThrownBegin();
}

void kxPlayer_3_QAZ::StartGhhaFollow() {
  if (IsStandOut()) StandOffAtOnce(1);
  kxPlayer_StandStyle::StartGhhaFollow();
}

void kxPlayer_3_QAZ::OnAfterHitEffects(const kxDamageInfo& hit) {
  kxPlayer_StandStyle::OnAfterHitEffects(hit);
  kxPlayDamageMarks(*this, hit);
}

void kxPlayer_3_QAZ::RecoverLifeDelayed(float damage, float recoverable) {
  if (!(damage > 0.0f)) return;
  // The rate is kept as a whole number.
  float rate = 1.0f, stored = 0.0f;
  if (GetConstParam().Find("cureLifeRecoverRateVampire", stored))
    rate = static_cast<float>(static_cast<int32_t>(stored));
  if (kxPlayerRecoveryLife* recovery = GetRecoveryLife()) recovery->OnDamage(damage, rate, recoverable);
}
