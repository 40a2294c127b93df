#include "battle/player/kxpart8_player/zew/kxplayer_t_ttt.h"

#include <cstdio>
#include <cstring>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxpart8_player/zew/actioncommand/kxplact_t_ttt_battlebegin.h"
#include "battle/player/kxpart8_player/zew/actioncommand/kxplact_t_ttt_dmg_dead.h"
#include "battle/player/kxpart8_player/zew/actioncommand/kxplact_t_ttt_dmg_dead_blown.h"
#include "battle/player/kxpart8_player/zew/actioncommand/kxplact_t_ttt_dmg_dead_down.h"
#include "battle/player/kxpart8_player/zew/actioncommand/kxplact_t_ttt_dmg_dead_downland.h"
#include "battle/player/kxpart8_player/zew/actioncommand/kxplact_t_ttt_dmg_throw.h"
#include "battle/player/kxpart8_player/zew/actioncommand/kxplact_t_ttt_ghha_f.h"
#include "battle/player/kxpart8_player/zew/actioncommand/kxplact_t_ttt_nut.h"
#include "battle/player/kxpart8_player/zew/actioncommand/kxplact_t_ttt_nut_crouch.h"
#include "battle/player/kxpart8_player/zew/actioncommand/kxplact_t_ttt_spm01.h"
#include "battle/player/kxpart8_player/zew/actioncommand/kxplact_t_ttt_supportleave.h"
#include "battle/player/kxpart8_player/zew/actioncommand/kxplact_t_ttt_throw_defence.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/skill/kxgameobjectskill.h"
#include "cmn/kxgame.h"
#include "database/kxplayerparam.h"
#include "kxkernelmemory.h"
#include "model/zokxtransformnode.h"
#include "sound/kxsndsys.h"
#include "zokxsystem.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_T_TTT, "kxPlayer_T_TTT", kxPlayer);

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr uint32_t kLevelBits[3] = {0x100u, 0x200u, 0x400u};
constexpr int32_t kAttributeDamageBit = 16;
// The special moves' action ids, and the body flash a countered hit starts.
constexpr int32_t kFirstSpecialMoveId = 67, kLastSpecialMoveId = 111;
constexpr int32_t kFogFlashEntry = 1;

int32_t ZekFrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr && system->GetFrameRate() > 0 ? static_cast<int32_t>(system->GetFrameRate()) : 30;
}

template <class T>
void MakeZekAction(kxPlayer_T_TTT* owner, int32_t id, const char* name, int32_t priority) {
  kxPlayerActionManager& manager = owner->GetActionManager();
  T* action = kxNew<T>(owner, &manager, name, priority);
  if (action != nullptr && !manager.RegisterAction(id, action)) kxDelete(action);
}

bool IsLevelSkill(uint32_t hash) {
  for (uint32_t h : kxPlayer_T_TTT::kLevelSkillHashes)
    if (h == hash) return true;
  return false;
}

}  // namespace

bool kxZekStandardIntro() {
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel == nullptr || (duel->GetSpeakingLine().GetSeed() & 1u) != 0;
}

kxPlayer_T_TTT::kxPlayer_T_TTT(kxCharacterManager& manager) : kxPlayer(manager) { InitFields(); }

kxPlayer_T_TTT::kxPlayer_T_TTT() { InitFields(); }

void kxPlayer_T_TTT::InitFields() {
  trackedSkillIds.reserve(8);
  pendingFireSkillIds.reserve(8);
  deferredLaunch.records.reserve(8);
  GetHeadLookState().eyeLookOn = 0;
  // Medium, heavy, heavy, and the first super attack.
  SetEasyBeatStep(0, 50, 6, 0);
  SetEasyBeatStep(1, 51, 7, 0);
  SetEasyBeatStep(2, 52, 7, 0);
  SetEasyBeatStep(3, 114, 7, 0);
}

kxPlayer_T_TTT::~kxPlayer_T_TTT() = default;

// ---- Own operations ----

int32_t kxPlayer_T_TTT::GetDeadDownLoopFrame() const {
  float value = 0.0f;
  GetConstParam().Find("deadDownLoopFrame", value);
  return static_cast<int32_t>(value);
}

int32_t kxPlayer_T_TTT::GetDeadRiseFrame() const {
  float value = 0.0f;
  GetConstParam().Find("deadRiseFrame", value);
  return static_cast<int32_t>(value);
}

void kxPlayer_T_TTT::ShowCane() {
  caneHidden = 0;
  if (GetModel() != nullptr) ShowModelPart(kCaneBody, nullptr);
}

void kxPlayer_T_TTT::PlaySpm01Voice() { PlayVoiceSlot(kSpm01Voice + disasterLevel, 0, 1.0f); }

zokxVector3 kxPlayer_T_TTT::GetForceDirection() const {
  zokxVector3 axis;
  if (!GetDuelAxis(axis)) return zokxVector3();
  const float sign = GetFacing() != 0 ? 1.0f : -1.0f;
  return zokxVector3(axis.x * sign, axis.y * sign, axis.z * sign);
}

void kxPlayer_T_TTT::TrackSkill(kxGameObjectSkill* skill) {
  if (skill == nullptr || !IsLevelSkill(skill->GetSkillIdHash())) return;
  trackedSkillIds.push_back(skill->objectId);
  ApplyLevelToSkill(skill);
}

void kxPlayer_T_TTT::ApplyLevelToSkill(kxGameObjectSkill* skill) const {
  if (skill == nullptr) return;
  skill->carryFlag = 1;
  skill->SetActorCarriedValue(disasterLevel);
}

// ---- The per-frame step ----

void kxPlayer_T_TTT::UpdateDisasterLevel() {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel == nullptr) return;
  const kxDuelJudge& judge = duel->GetJudge();
  if (!judge.IsActive() || judge.GetRecord(-1).result != kxDuelJudge::kUndecided) return;
  if (IsSupportFighter() || IsDead() || IsInDamageAction()) return;
  const int32_t old = disasterLevel;
  if (old > 0 && duel->GetDuelParam().IsMode3() && GetLife() >= GetLifePercentValue()) disasterLevel = 0;
  const int32_t rounds = 2 - disasterLevel;
  for (int32_t i = 0; i < rounds && disasterLevel < 2; ++i)
    if (GetLifeRatio() < disasterLifeThreshold[disasterLevel]) ++disasterLevel;
  if (disasterLevel > old)
    if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(kLevelRiseSound, -1);
}

void kxPlayer_T_TTT::UpdateRainPause() {
  kxCharacterEffect* effects = GetEffects();
  if (effects == nullptr) return;
  if (!IsCtrlEnabled() || IsInHitStop() || IsHitStopRequested() || IsTimeStopped())
    effects->SetFlags(kRainEffect, 1, 0);
  else
    effects->Resume(kRainEffect);
}

void kxPlayer_T_TTT::RefreshTrackedSkills() {
  for (size_t i = 0; i < trackedSkillIds.size();) {
    if (kxGameObjectSkill* skill = FindSkillObject(trackedSkillIds[i])) {
      ApplyLevelToSkill(skill);
      ++i;
    } else {
      trackedSkillIds.erase(trackedSkillIds.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

void kxPlayer_T_TTT::ThinFiredSkills() {
  if (pendingFireSkillIds.empty()) return;
  zokxVector<kxGameObjectSkill*> live;
  CollectSkillObjectsByIdHash(&live, kCompanionSkillHash, GetSide());
  if (live.size() > 1) {
    const int32_t lastId = live.back()->objectId;
    for (kxGameObjectSkill* skill : live) {
      if (skill->objectId == lastId) break;
      skill->FireEvent(0);
    }
    while (pendingFireSkillIds.size() > 1) {
      if (kxGameObjectSkill* skill = FindSkillObject(pendingFireSkillIds.front())) skill->FireEvent(0);
      pendingFireSkillIds.erase(pendingFireSkillIds.begin());
    }
  } else if (live.empty()) {
    for (int32_t id : pendingFireSkillIds)
      if (kxGameObjectSkill* skill = FindSkillObject(id)) skill->FireEvent(0);
    pendingFireSkillIds.clear();
  }
}

void kxPlayer_T_TTT::Ctrl() {
  kxPlayer::Ctrl();
  if (kxGame::IsEvenDuelFrame()) UpdateDisasterLevel();
  UpdateRainPause();
  RefreshTrackedSkills();
  ThinFiredSkills();
}

// ---- Deferred launches ----

void kxPlayer_T_TTT::RecordLaunch(const kxMotionEventRecord& event) {
  DeferredLaunch& d = deferredLaunch;
  d.recordedAnm = GetModel() != nullptr ? GetCurrentAnmId() : 1;
  if (d.records.empty()) {
    OwnerContext c;
    const kxPlayerActionManager& m = GetActionManager();
    c.actionId = m.GetCurrentId();
    const int32_t perFrame = 3000 / ZekFrameRate();
    c.actionFrame = perFrame > 0 ? m.GetClockFrames() * m.GetClockStep() / perFrame : 0;
    kxPlayerActionCommand* action = m.GetCurrentAction();
    if (auto* special = IsKindOf<kxPlAct_SpecialMove>(action)) {
      c.specialMove = 1;
      c.specialMoveValue = special->GetButton();
      c.startFrame = special->GetStartFrame();
    }
    c.action = action;
    if (const kxDuelManager* duel = kxGame::Get().owned.duelManager)
      c.duelFrame = duel->GetTimerManager().GetFrameCount();
    d.ownerContext = c;
  }
  const int32_t skillId = LookupNamedId(GetSkillTable(), FindNameIndex(event.text2));
  if (skillId == -1) return;
  LaunchRecord r;
  r.skillId = skillId;
  r.pitch = static_cast<float>(event.a0) * kDegToRad;
  r.yaw = static_cast<float>(event.a1) * kDegToRad;
  r.offset = zokxVector3(static_cast<float>(event.a2), static_cast<float>(event.a4), static_cast<float>(event.a3));
  d.records.push_back(r);
}

void kxPlayer_T_TTT::CancelDeferred() {
  deferredLaunch.armed = 0;
  deferredLaunch.records.clear();
}

bool kxPlayer_T_TTT::ApplyPendingAnimation(int32_t flag, int32_t faceFlag, int32_t callerKind) {
  const bool applied = kxPlayer::ApplyPendingAnimation(flag, faceFlag, callerKind);
  DeferredLaunch& d = deferredLaunch;
  if (!applied || d.records.empty()) return applied;
  const int32_t anm = GetModel() != nullptr ? GetCurrentAnmId() : 1;
  if (anm != d.recordedAnm && d.armed == 0) {
    if (IsSupportFighter() && GetActionManager().GetCurrentId() != kPlActNut)
      d.records.clear();
    else
      d.armed = 1;
  }
  return applied;
}

void kxPlayer_T_TTT::LaunchDeferred() {
  DeferredLaunch& d = deferredLaunch;
  const zokxTransformNode* hips = FindCoord("trall");
  const zokxMatrix44 trall = hips != nullptr ? hips->GetWorldMatrix() : GetWorldMatrix();
  const kxPlayer* enemy = GetEnemy();
  const zokxVector3 own = GetPositionRef();
  const zokxVector3 target = enemy != nullptr ? enemy->GetPositionRef() : own;
  zokxVector3 forward(target.x - own.x, target.y - own.y, 0.0f);
  zokxVector3 up(0.0f, 0.0f, 1.0f);
  if (forward.LengthSquared() > 0.0f) {
    forward.Normalize();
  } else {
    const zokxVector3 y = trall.GetAxisY();
    forward = zokxVector3(-y.x, -y.y, -y.z);
    up = trall.GetAxisZ();
  }
  zokxVector3 side;
  zokxVector3::Cross(up, side, forward);
  const bool flipped = GetModel() != nullptr && GetModel()->GetFlip() != 0;
  if (flipped) side = zokxVector3(-side.x, -side.y, -side.z);
  for (const LaunchRecord& r : d.records) {
    const zokxVector3& o = r.offset;
    const zokxVector3 position(target.x + forward.x * o.x + side.x * o.y, target.y + forward.y * o.x + side.y * o.y,
                               target.z + up.z * o.z);
    zokxMatrix44 about, turn, rotation;
    zokxMatrix44::RotationAxis(about, side, r.pitch * (flipped ? 1.0f : -1.0f));
    zokxMatrix44::RotationZ(turn, r.yaw);
    zokxMatrix44::Concat(about, rotation, turn);
    zokxVector3 direction;
    zokxMatrix44::TransformPoint(rotation, direction, forward);
    if (LaunchSkill(r.skillId, position, direction, up) == 0) TrackSkill(FindSkillObject(GetLastSkillObjectId()));
  }
  CancelDeferred();
}

void kxPlayer_T_TTT::GaugeCall2() {
  kxPlayer::GaugeCall2();
  if (deferredLaunch.armed == 1) LaunchDeferred();
}

// ---- Motion events and commands ----

int32_t kxPlayer_T_TTT::OnME_WARP_AROUND_ENEMY(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  if (event == nullptr) return kxPlayer::OnME_WARP_AROUND_ENEMY(event, next);
  kxMotionEventRecord fresh = *event;
  fresh.a2 = 0;
  fresh.a4 = 0;
  const bool keepHeight = event->a4 == 1;
  const int32_t height = static_cast<int32_t>(GetPositionRef().z);
  if (keepHeight) fresh.a2 = height;
  const int32_t result = kxPlayer::OnME_WARP_AROUND_ENEMY(&fresh, next);
  if (keepHeight) {
    const zokxVector3 at = GetPositionRef();
    SetPosition(zokxVector3(at.x, at.y, static_cast<float>(height)));
  }
  return result;
}

int32_t kxPlayer_T_TTT::OnME_STARE_EYE_ON(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
  return 1;
}

int32_t kxPlayer_T_TTT::ExecPositionedMotionEvent(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  const int32_t result = kxPlayer::ExecPositionedMotionEvent(event, next);
  if (result != 0) TrackSkill(FindSkillObject(GetLastSkillObjectId()));
  return result;
}

void kxPlayer_T_TTT::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  if (event == nullptr) return;
  const char* name = event->text;
  if (std::strcmp(name, "SET_SPM01_SKILL_TIMER") == 0) {
    RecordLaunch(*event);
  } else if (std::strcmp(name, "HHA_RAIN_START") == 0) {
    if (kxCharacterEffect* effects = GetEffects()) effects->PlayAt(kRainEffectSlot, kRainEffect, zokxVector3(), 0, -1);
  } else if (std::strcmp(name, "HHA_RAIN_END") == 0) {
    if (kxCharacterEffect* effects = GetEffects()) effects->StopByName(kRainEffect, 10);
  } else if (std::strcmp(name, "HHA_FORCE_MOVE") == 0) {
    forceMoveSpeed = static_cast<float>(event->a0);
    if (event->a1 > 0) {
      forceMoveFrames = event->a1;
    } else {
      const zokxVector3 d = GetForceDirection();
      const zokxVector3 at = GetPositionRef();
      SetPosition(zokxVector3(at.x + d.x * forceMoveSpeed, at.y + d.y * forceMoveSpeed, at.z + d.z * forceMoveSpeed));
      forceMoveFrames = -1;
    }
  }
}

// ---- Movement, animation and parts ----

// After the position step, which runs on every frame at 60 frames per
// second (the in-between frames included).
void kxPlayer_T_TTT::UpdatePosition() {
  kxPlayer::UpdatePosition();
  if (forceMoveFrames <= 0) return;
  const zokxVector3 d = GetForceDirection();
  float step = forceMoveSpeed;
  if (kxGame::IsOddDuelFrame())
    --forceMoveFrames;
  else
    step = 30.0f / static_cast<float>(ZekFrameRate()) * forceMoveSpeed;
  const zokxVector3 at = GetPositionRef();
  SetPosition(zokxVector3(at.x + d.x * step, at.y + d.y * step, at.z + d.z * step));
}

void kxPlayer_T_TTT::UpdateBookPages(int32_t arg) {
  kxPlayer::UpdateBookPages(arg);
  if (GetModel() != nullptr && caneHidden == 1) HideModelPart(kCaneBody, nullptr);
}

void kxPlayer_T_TTT::UpdateTrallOffset() {
  kxPlayer::UpdateTrallOffset();
  if (kxBattleDirectionManager::IsDirectionKind(6, -1)) return;
  const zokxVector3 offset = GetTrallOffset();
  if (offset.IsNearlyZero()) return;
  zokxTransformNode* cane = FindCoord(kCaneTrall);
  if (cane == nullptr) return;
  zokxMatrix44 moved = cane->local;
  const zokxVector3 base = GetShake().baseMatrix.GetTranslation();
  moved.SetTranslation(base.x + offset.x, base.y + offset.y, base.z + offset.z);
  cane->SetMatrix(moved);
}

void kxPlayer_T_TTT::GetConditionFlags(uint32_t* flags) const {
  kxPlayer::GetConditionFlags(flags);
  if (flags != nullptr && disasterLevel >= 0 && disasterLevel <= 2) *flags |= kLevelBits[disasterLevel];
}

// ---- Set-up and resets ----

void kxPlayer_T_TTT::SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                                 const kxDuelInput* sideSetting, bool isSupport) {
  kxPlayer::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupport);
  if (const kxPlayerParam* param = kxGame::Get().owned.playerParam) {
    const char* part = param->GetCodeById(kPartModelCharaId);
    if (part != nullptr && part[0] != '\0') AttachPartModel(part, part, nullptr, part);
  }
  const kxConstParamTable& c = GetConstParam();
  c.Find("spmFogSpd", spmFogSpeed);
  c.Find("DsThrLifePer_1", disasterLifeThreshold[0]);
  c.Find("DsThrLifePer_2", disasterLifeThreshold[1]);
  c.Find("hhaDamageRateInGuard_1", guardDamageRate[0]);
  c.Find("hhaDamageRateInGuard_2", guardDamageRate[1]);
  c.Find("hhaDamageRateInGuard_3", guardDamageRate[2]);
}

void kxPlayer_T_TTT::ResetMoveState() {
  caneHidden = 0;
  disasterLevel = 0;
  CancelDeferred();
  kxPlayer::ResetMoveState();
}

void kxPlayer_T_TTT::ResetForRound() {
  deferredLaunch.armed = 0;
  disasterLevel = 2;
  deferredLaunch.records.clear();
  kxPlayer::ResetForRound();
}

// ---- Skills ----

void kxPlayer_T_TTT::OnSkillFired(const char* name, kxGameObjectSkill* skill) {
  if (name == nullptr || skill == nullptr || std::strstr(name, "EffectFire_") == nullptr) return;
  if (skill->GetSkillIdHash() == kThinnedSkillHash)
    pendingFireSkillIds.push_back(skill->objectId);
  else
    TrackSkill(skill);
}

bool kxPlayer_T_TTT::IsSkillInteractionTarget() const {
  return IsKindOf<kxPlAct_SpecialMove>(GetActionManager().GetCurrentAction()) != nullptr;
}

// ---- Actions ----

void kxPlayer_T_TTT::RegisterActions(kxPlayer* opponent) {
  kxPlayer::RegisterActions(opponent);
  if (IsSupportFighter()) MakeZekAction<kxPlAct_T_TTT_SupportLeave>(this, 160, "SupportLeave", 6);
  MakeZekAction<kxPlAct_T_TTT_Nut>(this, 1, "Nut", 1);
  MakeZekAction<kxPlAct_T_TTT_Nut_Crouch>(this, 2, "Nut_Crouch", 1);
  MakeZekAction<kxPlAct_T_TTT_BattleBegin>(this, 146, "BattleBegin", 8);
  MakeZekAction<kxPlAct_T_TTT_Dmg_Throw>(this, 18, "Dmg_Throw", 7);
  MakeZekAction<kxPlAct_T_TTT_Dmg_Dead>(this, 152, "Dmg_Dead", 7);
  MakeZekAction<kxPlAct_T_TTT_Dmg_Dead_Blown>(this, 153, "Dmg_Dead_Blown", 7);
  MakeZekAction<kxPlAct_T_TTT_Dmg_Dead_Down>(this, 154, "Dmg_Dead_Down", 7);
  MakeZekAction<kxPlAct_T_TTT_Dmg_Dead_DownLand>(this, 155, "Dmg_Dead_DownLand", 7);
  MakeZekAction<kxPlAct_T_TTT_Throw_Defence>(this, 129, "Throw_Defence", 6);
  MakeZekAction<kxPlAct_T_TTT_GHHA_F>(this, 126, "GHHA_Follow", 7);
}

kxPlAct_SpecialMove* kxPlayer_T_TTT::CreateSpecialMove(zokxString kind, const char* name, int32_t priority) {
  if (kind == kSpecialMoveKey) return kxNew<kxPlAct_T_TTT_SPM01>(this, &GetActionManager(), name, priority);
  return kxPlayer::CreateSpecialMove(kind, name, priority);
}

// ---- Damage and voices ----

float kxPlayer_T_TTT::AdjustAttributeDamageAsAttacker(float damage, const kxFlagSet128& attributes, float value) {
  if (!attributes.Has(kAttributeDamageBit) || disasterLevel < 0 || disasterLevel > 2) return value;
  return damage * guardDamageRate[disasterLevel];
}

void kxPlayer_T_TTT::ApplyAttackResult(kxDamageInfo& hit) {
  if (const kxDamageParamRow* row = GetDamageParam(hit.damageId))
    if (GetDamageReactionAction(row->reactionKind, hit.attributes, hit.downHit) != 0) CancelDeferred();
  kxPlayer::ApplyAttackResult(hit);
}

void kxPlayer_T_TTT::ApplyCounteredResult(kxDamageInfo& hit) {
  kxPlayer::ApplyCounteredResult(hit);
  const int32_t id = GetActionManager().GetCurrentId();
  if (id < kFirstSpecialMoveId || id > kLastSpecialMoveId) return;
  kxColorFlash fog = GetColorFlashes().GetEntry(kFogFlashEntry);
  fog.step = spmFogSpeed;
  SetColorFlash(kFogFlashEntry, fog);
}

int32_t kxPlayer_T_TTT::PlayVoiceSlotOnce(int32_t id) {
  (void)id;
  const int32_t result = PlayVoiceSlot(kKnockOutVoice, 0, 1.0f);
  SetVoiceEnabled(0);
  return result;
}

const char* kxPlayer_T_TTT::GetBattleStartVoiceCode() const {
  if (kxGame::Get().owned.duelManager != nullptr && kxZekStandardIntro()) return kFallbackVoiceCode;
  return GetCharaCode();
}

// ---- Computer ----

void kxPlayer_T_TTT::EvalCpuCondition(zokxVector<uint32_t>* keys) const {
  if (keys == nullptr) return;
  static const kxHashedName below1("EC_BELOW_DISASTER_1"), below2("EC_BELOW_DISASTER_2"), over2("EC_OVER_DISASTER_2"),
      over3("EC_OVER_DISASTER_3");
  if (disasterLevel <= 0) keys->push_back(below1.hash);
  if (disasterLevel <= 1) keys->push_back(below2.hash);
  if (disasterLevel >= 1) keys->push_back(over2.hash);
  if (disasterLevel >= 2) keys->push_back(over3.hash);
}
