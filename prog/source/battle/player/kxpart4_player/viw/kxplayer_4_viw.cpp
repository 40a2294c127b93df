#include "battle/player/kxpart4_player/viw/kxplayer_4_viw.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battle/character/kxcharactermanager.h"
#include "battle/duelmanager/kxduelinput.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/kxplayerrecoverylife.h"
#include "battle/player/kxpart4_player/viw/actioncommand/kxplact_4_viw_attack.h"
#include "battle/player/kxpart4_player/viw/actioncommand/kxplact_4_viw_fury.h"
#include "battle/player/kxpart4_player/viw/actioncommand/kxplact_4_viw_spm.h"
#include "battle/player/kxpart4_player/viw/kxstand_4_qiw.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_attack_h.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_attack_l.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_attack_m.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_basic.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_jmp_prepare.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/kxplayer/kxplayermotionsupport.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_nut_crouch_stand.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_nut_stand.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/skill/kxgameobjectskill.h"
#include "cmn/kxgame.h"
#include "database/kxplayerparam.h"
#include "kxcmnutil.h"
#include "battle/player/kxgameobjattachdraw.h"
#include "battle/player/kxgameobjdraw.h"
#include "kxeventmanager.h"
#include "kxkernelmemory.h"
#include "math/kxcollisioncontact.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_4_VIW, "kxPlayer_4_VIW", kxPlayer_StandStyle);

namespace {

constexpr int32_t kSupers[3] = {114, 115, 116};
// The collision groups of the two sides' body capsules.
constexpr int32_t kBodyGroups[2] = {13, 14};
constexpr int32_t kLightAttack = 49;
constexpr int32_t kHeavyAttack = 51;
// The Fury hair: the model code followed by these.
constexpr const char* kHairSuffixes[2] = {"t0 hair", "t0 hair_f"};
// The opening rule: the gauge each revive gives, the setting's support
// item slots it looks at, the opponent's lock reaction.
constexpr float kOpeningGauge = 100.0f;
constexpr int32_t kOpeningItemSlots = 3;
constexpr int32_t kHeldOpponent = 38;
// The super attack's finishing blow: its attribute bits and hit kind.
constexpr int32_t kFinishAttributes[3] = {39, 51, 62};
constexpr int32_t kFinishHitKind = 2;
// The id hashes of its two skills whose clearing the judge notes.
constexpr uint32_t kShieldSkills[2] = {0x7852C6B9u, 0xA3DFF5A6u};
// The request kind of the EasyBeat chain's steps.
constexpr int32_t kEasyBeatRequest = 13;
constexpr uint32_t kFuryConditionFlag = 0x100u;

zokxVector3 Minus(const zokxVector3& a, const zokxVector3& b) { return zokxVector3(a.x - b.x, a.y - b.y, a.z - b.z); }
float Length(const zokxVector3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

}  // namespace

kxPlayer_4_VIW::kxPlayer_4_VIW(kxCharacterManager& manager) : kxPlayer_StandStyle(manager) {
  kxStand_4_QIW* qiw = kxNew<kxStand_4_QIW>(manager);
  if (qiw != nullptr) manager.AddCharacter(qiw);
  SetStandCharacter(qiw, kxStand_4_QIW::kCharaId);
  // Without the Stand: medium, heavy, the first special move light and
  // two supers; with it the twelfth special move comes third.
  SetEasyBeatStep(0, 50, 6, 0);
  SetEasyBeatStep(1, 51, 7, 0);
  SetEasyBeatStep(2, 67, 5, 0);
  SetEasyBeatStep(3, 114, 7, 0);
  SetEasyBeatStep(4, 116, 7, 0);
  standOnSpmEntries[0] = SpmEntry{50, 6, 0};
  standOnSpmEntries[1] = SpmEntry{51, 7, 0};
  standOnSpmEntries[2] = SpmEntry{78, 7, 0};
  standOnSpmEntries[3] = SpmEntry{114, 7, 0};
  standOnSpmEntries[4] = SpmEntry{116, 7, 0};
  // No status condition turns the exit move into something else.
  GetActionManager().SetSubstitutionExempt(kExitMove, 1);
}

kxPlayer_4_VIW::~kxPlayer_4_VIW() {
  kxCharacter_Stand* qiw = GetStandCharacter();
  if (qiw == nullptr) return;
  qiw->DestroyHitShapes();
  SetStandCharacter(nullptr, kxStand_4_QIW::kCharaId);
  kxCharacterManager& manager = GetCharacterManager();
  const uint32_t id = qiw->GetId();
  if (manager.Find(id) == qiw) {
    manager.Remove(id);
  } else {
    qiw->owner = nullptr;
    kxDelete(qiw);
  }
}

kxStand_4_QIW* kxPlayer_4_VIW::GetQiw() const { return IsKindOf<kxStand_4_QIW>(GetStandCharacter()); }

void kxPlayer_4_VIW::SetOpponentGravity(bool tripled) {
  if (kxPlayer* enemy = GetEnemy()) enemy->ScaleGravityRateCounts(tripled ? 3.0f : 1.0f);
}

void kxPlayer_4_VIW::BeginFury() {
  fury = 1;
  if (scriptedFury == 0) {
    const float frames = GetConstParam().GetFloat("FuryTimeFrame");
    SetTimeMode(1, frames > 0.0f ? kFuryRateNumerator / frames : kFuryRateNumerator, nullptr);
  }
  AddAction<kxPlAct_4_VIW_NutWalk>(1, "Nut", 1);
  AddAction<kxPlAct_4_VIW_NutWalk>(2, "Nut", 1);
  AddAction<kxPlAct_4_VIW_Jmp_Prepare>(10, "Jmp_Prepare", 5);
  AddAction<kxPlAct_4_VIW_Attack_L>(49, "Attack_L", 6);
  AddAction<kxPlAct_4_VIW_Attack_M>(50, "Attack_M", 6);
  AddAction<kxPlAct_4_VIW_Attack_H>(51, "Attack_H", 6);
  AddAction<kxPlAct_4_VIW_Dmg_Basic>(16, "Dmg_Basic", 7);
  SetSuperArmor(1);
  for (int32_t id : kDisabledIds) GetActionManager().SetEnabled(id, 0);
  SetOpponentGravity(true);
  UpdateHairModels();
}

void kxPlayer_4_VIW::EndFury(bool withExitMove) {
  fury = 0;
  endPending = 0;
  AddAction<kxPlAct_Nut_Stand>(1, "Nut", 1);
  AddAction<kxPlAct_Nut_Crouch_Stand>(2, "Nut", 1);
  AddAction<kxPlAct_Jmp_Prepare>(10, "Jmp_Prepare", 5);
  AddAction<kxPlAct_Attack_L>(49, "Attack_L", 6);
  AddAction<kxPlAct_Attack_M>(50, "Attack_M", 6);
  AddAction<kxPlAct_Attack_H>(51, "Attack_H", 6);
  AddAction<kxPlAct_Dmg_Basic>(16, "Dmg_Basic", 7);
  for (int32_t id : kDisabledIds) GetActionManager().SetEnabled(id, 1);
  if (withExitMove) ChangeAction(kExitMove, 15);
  SetSuperArmor(0);
  SetTimeMode(0, 0.0f, nullptr);
  SetOpponentGravity(false);
  UpdateHairModels();
}

int32_t kxPlayer_4_VIW::GetBreakPointSide() const {
  const kxStand_4_QIW* qiw = GetQiw();
  zokxVector3 point;
  if (qiw == nullptr || !qiw->GetBreakPointPosition(&point)) return 0;
  zokxVector3 v = Minus(point, GetPositionRef());
  const float length = Length(v);
  if (length > 0.0f) v = zokxVector3(v.x / length, v.y / length, v.z / length);
  zokxVector3 f = GetFacingShown();
  const float fl = Length(f);
  if (fl > 0.0f) f = zokxVector3(f.x / fl, f.y / fl, f.z / fl);
  const float c = v.x * f.x + v.y * f.y + v.z * f.z;
  if (c > 1.0f) return 1;
  if (c < -1.0f) return 2;
  // The angle in 1/65536 turns, as the side test has always measured it.
  const float turns = std::round(std::acos(c) * 10430.378f);
  const float degrees = turns * 0.005493164f;
  return degrees < 90.0f ? 1 : 2;
}

void kxPlayer_4_VIW::Ctrl() {
  kxPlayer_StandStyle::Ctrl();
  if (!kxGame::IsEvenDuelFrame()) return;
  if (endPending != 0 && fury != 0 && scriptedFury == 0) {
    const int32_t current = GetActionManager().GetCurrentId();
    if (current == 1 || current == 2) EndFury(true);
  }
  blocked = 0;
}

void kxPlayer_4_VIW::OnEnemyCinematicReleased() {
  kxPlayer_StandStyle::OnEnemyCinematicReleased();
  if (fury != 0) EndFury(false);
}

bool kxPlayer_4_VIW::HasSnailsAnm() {
  if (fury != 0) EndFury(false);
  return kxPlayer_StandStyle::HasSnailsAnm();
}

void kxPlayer_4_VIW::OnBodyTouch(kxCollisionContact* contact) {
  kxPlayer_StandStyle::OnBodyTouch(contact);
  if (contact == nullptr || contact->otherOwnerId < 0 || contact->otherOwnerKind != Component::kOwnerPlayer) return;
  if (contact->otherGroups.Has(kBodyGroups[0]) || contact->otherGroups.Has(kBodyGroups[1])) blocked = 1;
}

bool kxPlayer_4_VIW::CanChangeAction(const kxPlayerActionRequest& pending, const kxPlayerActionRequest& request) const {
  if (fury != 0 && request.id == kLightAttack && GetActionManager().GetCurrent().kind == kEasyBeatRequest) return false;
  return kxPlayer_StandStyle::CanChangeAction(pending, request);
}

void kxPlayer_4_VIW::OnCloneAnm(kxGameObjAttachDraw* clone) {
  kxPlayer_StandStyle::OnCloneAnm(clone);
  if (clone == nullptr) return;
  const char* code = GetCharaModelCode(GetCharaId(), GetCostume());
  if (code == nullptr) return;
  char name[96];
  // The double looks as the fighter does: the hair in Fury only.
  for (const char* suffix : kHairSuffixes) {
    std::snprintf(name, sizeof name, "%s%s", code, suffix);
    if (fury != 0)
      clone->ShowModel(name, nullptr);
    else
      clone->HideModel(name, nullptr);
  }
}

void kxPlayer_4_VIW::AdjustAttackRecord(kxDamageInfo* record) {
  kxPlayer_StandStyle::AdjustAttackRecord(record);
  ApplyAttackPosture(record);
}

void kxPlayer_4_VIW::ApplyAttackPosture(kxDamageInfo* record) const {
  if (record == nullptr || fury == 0) return;
  const kxPlayerActionManager& actions = GetActionManager();
  const int32_t current = actions.GetCurrentId();
  if (current < kLightAttack || current > kHeavyAttack) return;
  if (const auto* attack = IsKindOf<kxPlAct_4_VIW_NormalAttack>(actions.GetAction(current)))
    record->attackerAirState = attack->posture;
}

void kxPlayer_4_VIW::OnEvent(const kxEventRecord* event) {
  kxPlayer_StandStyle::OnEvent(event);
  static const uint32_t kCleared = kxEventNameHash("SkillClearedAnother");
  if (event == nullptr || event->nameHash != kCleared || event->argCount < 2 || GetSide() != 0) return;
  if (static_cast<uint32_t>(event->args[0].value) != GetId()) return;
  const uint32_t skill = event->args[1].value;
  if (skill != kShieldSkills[0] && skill != kShieldSkills[1]) return;
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel != nullptr && duel->GetJudge().HasGoals()) duel->GetJudge().NotifyScm("SCM_4VIW_SPATK_05", false);
}

void kxPlayer_4_VIW::PullToBreakPoint() {
  zokxVector3 point;
  const kxStand_4_QIW* qiw = GetQiw();
  if (pulling == 0 || qiw == nullptr || !qiw->GetBreakPointPosition(&point)) return;
  const zokxVector3& at = GetPositionRef();
  const zokxVector3 d = Minus(point, at);
  const float length = Length(d);
  const float step = kPullSpeed / kDuelFramesPerSecond;
  const float k = length > 0.0f ? step / length : 0.0f;
  SetPosition(length >= step ? zokxVector3(at.x + d.x * k, at.y + d.y * k, at.z + d.z * k) : point);
}

void kxPlayer_4_VIW::CtrlComboWeightStep() {
  const int32_t current = GetActionManager().GetCurrentId();
  const bool inSuper = current >= kSupers[0] && current <= kSupers[2];
  if (!IsInHitStop() && !IsHitStopRequested() && !IsTimeStopped() && endPending != 0 && scriptedFury == 0 && !inSuper &&
      GetGroundState() == 2)
    EndFury(true);
  kxPlayer_StandStyle::CtrlComboWeightStep();
}

void kxPlayer_4_VIW::UpdateHairModels() {
  kxGameObjDraw* model = GetModel();
  if (model == nullptr || model->clump == nullptr) return;
  const char* code = GetCharaModelCode(GetCharaId(), GetCostume());
  if (code == nullptr) return;
  char name[96];
  // Worn in the Fury mode only, on every clump the body draws.
  for (const char* suffix : kHairSuffixes) {
    std::snprintf(name, sizeof name, "%s%s", code, suffix);
    if (fury != 0) {
      ShowModelPart(name, nullptr);
    } else {
      HideModelPart(name, nullptr);
    }
  }
}

void kxPlayer_4_VIW::RegisterActions(kxPlayer* opponent) {
  kxPlayer_StandStyle::RegisterActions(opponent);
  UpdateHairModels();
}

void kxPlayer_4_VIW::PostCtrlAnmAndMove() {
  kxPlayer_StandStyle::PostCtrlAnmAndMove();
  UpdateHairModels();
}

void kxPlayer_4_VIW::ResetStatusForRound() {
  kxPlayer_StandStyle::ResetStatusForRound();
  if (fury != 0) {
    scriptedFury = 0;
    EndFury(false);
  }
}

void kxPlayer_4_VIW::Revive() {
  kxPlayer_StandStyle::Revive();
  if (fury != 0) {
    scriptedFury = 0;
    EndFury(false);
  }
  if (IsOpeningRuleActive()) SetGauge(std::min(GetGauge() + kOpeningGauge, GetGaugeMax()));
}

bool kxPlayer_4_VIW::IsOpeningRuleActive() const {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  const kxDuelInput* input = duel != nullptr ? duel->GetDuelParam().GetPlayerParam(0) : nullptr;
  if (input == nullptr) return false;
  const kxDuelSupportItemSlot* items = input->GetSupportItems();
  for (int32_t i = 0; i < kOpeningItemSlots; ++i)
    if (items[i].id == kOpeningSupportItem) return true;
  return false;
}

void kxPlayer_4_VIW::OnRoundFight() {
  kxPlayer_StandStyle::OnRoundFight();
  if (fury != 0 || scriptedFury != 0 || !IsOpeningRuleActive()) return;
  scriptedFury = 1;
  SnapToGround(1);
  if (IsStandOut()) StandOffAtOnce(0);
  kxPlayerActionManager& actions = GetActionManager();
  actions.RequestActionEx(kOpeningMove, 0, true, false, 0, -1);
  actions.ApplyRequest();
  if (kxPlayer* opponent = GetEnemy()) opponent->ChangeAction(kHeldOpponent, 15);
}

void kxPlayer_4_VIW::OnTimeModeExpired() {
  kxPlayer_StandStyle::OnTimeModeExpired();
  endPending = 1;
}

void kxPlayer_4_VIW::GetConditionFlags(uint32_t* flags) const {
  kxPlayer_StandStyle::GetConditionFlags(flags);
  if (flags != nullptr && fury != 0) *flags |= kFuryConditionFlag;
}

bool kxPlayer_4_VIW::AcceptsHealthCondition(int32_t id) const {
  if (fury != 0 && id >= 6 && id <= 8) {
    const kxPlayer* enemy = GetEnemy();
    if (enemy != nullptr && enemy->GetCharaId() == kConditionImmuneOpponent) return false;
  }
  return kxPlayer_StandStyle::AcceptsHealthCondition(id);
}

bool kxPlayer_4_VIW::TryStylishGuard(const kxDamageInfo& hit, int32_t* value) {
  if (fury != 0) return false;
  return kxPlayer_StandStyle::TryStylishGuard(hit, value);
}

void kxPlayer_4_VIW::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  kxPlayer_StandStyle::ExecMotionCommand(event, next);
  if (event == nullptr) return;
  const kxmotion::Field name(event->text);
  if (name.Is("GHA_RECOVER_LIFE")) {
    RecoverOpponentForFinish();
    return;
  }
  if (name.Is("GHA_FINISH_ATK")) {
    StrikeFinish(event->damage);
    return;
  }
  if (!name.Is("SHIELD_SET")) return;
  const int32_t made = GetLastSkillObjectId();
  if (shieldId != -1 && shieldId != made)
    if (kxGameObjectSkill* old = FindSkillObject(shieldId)) old->FireEvent(2);
  shieldId = made;
}

void kxPlayer_4_VIW::RecoverOpponentForFinish() {
  kxPlayer* opponent = GetEnemy();
  if (opponent == nullptr) return;
  const float life = opponent->GetLife();
  restoredLife = opponent->GetMaxLife() - life;
  const kxPlayerRecoveryLife* recovery = opponent->GetRecoveryLife();
  recoverableSurplus = recovery != nullptr ? std::max(recovery->GetRecoverableLife() - life, 0.0f) : 0.0f;
  opponent->SetLifeAndRecovery(opponent->GetMaxLife());
}

void kxPlayer_4_VIW::StrikeFinish(const kxDamageSpec* damage) {
  kxPlayer* opponent = GetEnemy();
  if (opponent != nullptr) {
    kxDamageSpec spec;
    if (damage != nullptr) spec = *damage;
    spec.damage += restoredLife;
    for (int32_t bit : kFinishAttributes) spec.attributes.Set(bit);
    kxDamageInfo hit;
    hit.FillFromAttackSpec(spec, kFinishHitKind, spec.name, this);
    const float amount = hit.damage;
    opponent->ApplyDamageValue(amount, 1, &hit);
    opponent->RecoverLifeDelayed(amount, recoverableSurplus);
  }
  restoredLife = 0.0f;
}

kxPlAct_SpecialMove* kxPlayer_4_VIW::CreateSpecialMove(zokxString kind, const char* name, int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxPlayer_StandStyle::CreateSpecialMove(kind, name, priority)) return made;
  if (kind == "4viw_spm05_lp") return kxNew<kxPlAct_4_VIW_SPM05>(this, &GetActionManager(), name, priority);
  if (kind == "4viw_fixMove") return kxNew<kxPlAct_4_VIW_FixMove>(this, &GetActionManager(), name, priority);
  return nullptr;
}

kxPlAct_SpecialMove* kxPlayer_4_VIW::CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                                        int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxPlayer_StandStyle::CreateSpmDecorator(key, inner, name, priority)) return made;
  if (key == "4viw_breakPoint")
    return kxNew<kxPlAct_4_VIW_SPMD_BreakPoint>(inner, this, &GetActionManager(), name, priority);
  if (key == "4viw_modeExecutability")
    return kxNew<kxPlAct_4_VIW_SPMD_Mode_Executability>(inner, this, &GetActionManager(), name, priority);
  return nullptr;
}

void kxPlayer_4_VIW::EvalCpuCondition(zokxVector<uint32_t>* keys) const {
  if (keys == nullptr) return;
  static const kxHashedName none("BREAKPOINT_NONE"), front("BREAKPOINT_F"), frontDown("BREAKPOINT_F_D"),
      back("BREAKPOINT_B"), backDown("BREAKPOINT_B_D"), on("FURY_ON"), off("FURY_OFF");
  const int32_t side = GetBreakPointSide();
  const bool down = IsDownState();
  if (side == 0) keys->push_back(none.hash);
  if (side == 1) keys->push_back(down ? frontDown.hash : front.hash);
  if (side == 2) keys->push_back(down ? backDown.hash : back.hash);
  keys->push_back(fury != 0 ? on.hash : off.hash);
  kxPlayer_StandStyle::EvalCpuCondition(keys);
}
