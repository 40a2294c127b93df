#include "battle/player/kxpart7_player/qek/kxplayer_7_qek.h"

#include <cstring>
#include <string>

#include "battle/character/kxcharactermanager.h"
#include "battle/duelmanager/kxcharafileset.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxpart7_player/qek/actioncommand/kxplact_7_qek_ghha_l.h"
#include "battle/player/kxpart7_player/qek/actioncommand/kxplact_7_qek_ghha_s.h"
#include "battle/player/kxpart7_player/qek/actioncommand/kxplact_7_qek_goldenroll.h"
#include "battle/player/kxpart7_player/qek/actioncommand/kxplact_7_qek_hha.h"
#include "battle/player/kxpart7_player/qek/actioncommand/kxplact_7_qek_roll.h"
#include "battle/player/kxpart7_player/qek/actioncommand/kxplact_7_qek_spm1.h"
#include "battle/player/kxpart7_player/qek/actioncommand/kxplact_7_qek_spm2.h"
#include "battle/player/kxpart7_player/qek/actioncommand/kxplact_7_qek_spm3.h"
#include "battle/player/kxpart7_player/qek/actioncommand/kxplact_7_qek_spm4.h"
#include "battle/player/kxpart7_player/qek/actioncommand/kxplact_7_qek_spm5.h"
#include "battle/player/kxpart7_player/qek/actioncommand/kxplact_7_qek_spm6.h"
#include "battle/player/kxpart7_player/qek/actioncommand/kxplact_7_qek_spmd_ctrlball.h"
#include "battle/player/kxpart7_player/qek/actioncommand/kxplact_7_qek_spmd_requireball.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_consumptiongauge.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "cmn/kxgame.h"
#include "database/kxplayerparam.h"
#include "mode/versusonline/onlinemission/kxonlinemissionmanager.h"
#include "system/ui/kxuisoundeffect.h"
#include "system/ui/kxuisoundeffectmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"

KX_IMPLEMENT_TYPEINFO(kxHorse_7_XEZ, "kxHorse_7_XEZ", kxCharacter_Horse);
KX_IMPLEMENT_TYPEINFO(kxPlayer_7_QEK, "kxPlayer_7_QEK", kxPlayer_HorsebackStyle);

namespace {

constexpr const char* kQekGoldName = "GOLD";
constexpr const char* kQekRollNames[2] = {"ROLL1", "ROLL2"};
constexpr const char* kQekRollCoords[2] = {"ecmn_dmy001", "ecmn_dmy002"};
constexpr const char* kQekHolsterSuffixes[4] = {"t0 l holster01", "t0 l holster02", "t0 r holster01", "t0 r holster02"};
constexpr const char* kQekGhhaFile = "data/spc/7qek01ghh1.tgbin";
constexpr const char* kQekGhhaJozFile = "data/spc/7qek01ghh1_7joz.tgbin";
constexpr const char* kQekGhhaJozChunk = "7qek01ghh1_cut3_ene";
constexpr int32_t kQekGhhaFileKind = 6;
// The leader's motions against the fighter of id 34.
constexpr int32_t kQekJozLeaderAnms[3] = {505, 506, 507};
// The attacking body a hit record names for the horse (0 is the fighter).
constexpr int32_t kHorseBody = 1;

kxSkillObjectManager* QekSkillObjects() { return kxGame::Get().owned.skillObjectManager; }

kxGameObjectSkill* QekFindSkill(int32_t id) {
  kxSkillObjectManager* skills = QekSkillObjects();
  return skills != nullptr && id >= 0 ? skills->FindSkill(static_cast<uint32_t>(id)) : nullptr;
}

float QekConstOr(const kxPlayer& p, const char* name, float fallback) {
  float value = fallback;
  p.GetConstParam().Find(name, value);
  return value;
}

}  // namespace

// ---- The horse ----

void kxHorse_7_XEZ::SetRider(kxPlayer_HorsebackStyle* value) {
  if (value == nullptr) return;
  kxCharacter_Horse::SetRider(value);
  rider = IsKindOf<kxPlayer_7_QEK>(value);
}

void kxHorse_7_XEZ::GetConditionFlags(uint32_t* flags) const {
  kxCharacter_Horse::GetConditionFlags(flags);
  if (rider == nullptr || flags == nullptr) return;
  rider->AddConditionBits(flags);
  if (rider->IsEasyBeatActive()) *flags |= 0x40u;
}

// ---- Construction ----

kxPlayer_7_QEK::kxPlayer_7_QEK(kxCharacterManager& manager) : kxPlayer_HorsebackStyle(manager) {
  kxHorse_7_XEZ* h = kxNew<kxHorse_7_XEZ>(manager);
  if (h != nullptr) {
    manager.AddCharacter(h);
    SetHorse(h, kHorseId);
  }
  ClearBallsInUse();
  // The automatic combo: light, heavy, the fourth (riding: fifth) special
  // move, then the HHA move.
  const int32_t ownRows[4][2] = {{50, 6}, {51, 7}, {70, 7}, {kActHha1, 7}};
  const int32_t ridingRows[4][2] = {{50, 6}, {51, 7}, {71, 7}, {kActHha1, 7}};
  for (int32_t i = 0; i < 4; ++i) {
    SetEasyBeatStep(i, ownRows[i][0], ownRows[i][1], 0);
    ridingSpmEntries[i].actionId = ridingRows[i][0];
    ridingSpmEntries[i].kind = ridingRows[i][1];
  }
}

kxPlayer_7_QEK::~kxPlayer_7_QEK() {
  if (auto* own = IsKindOf<kxHorse_7_XEZ>(horse)) own->rider = nullptr;
  RemoveOwnHorse();
}

// ---- Balls ----

int32_t kxPlayer_7_QEK::GetReadyBallCount() const {
  int32_t ready = ballCapacity - ballsInUse;
  const int32_t action = GetActionManager().GetCurrentId();
  if (action != kActHha1 && action != kActHha2) ready -= static_cast<int32_t>(flyingBalls.size());
  return ready > 0 ? ready : 0;
}

void kxPlayer_7_QEK::SetBallsInUse(int32_t count) {
  ballsInUse = count;
  UpdatePartVisibility();
}

void kxPlayer_7_QEK::ClearBallsInUse() {
  ballsInUse = 0;
  UpdatePartVisibility();
}

int32_t kxPlayer_7_QEK::IsBallFlying() const {
  for (int32_t id : flyingBalls) {
    const kxGameObjectSkill* skill = QekFindSkill(id);
    if (skill != nullptr && skill->GetSkillIdHash() == kBallSkillHash && skill->QueryActor("IsFlying") != 0) return 1;
  }
  return 0;
}

void kxPlayer_7_QEK::PruneFlyingBalls() {
  for (size_t i = 0; i < flyingBalls.size();) {
    if (QekFindSkill(flyingBalls[i]) != nullptr) {
      ++i;
      continue;
    }
    flyingBalls.erase(flyingBalls.begin() + static_cast<std::ptrdiff_t>(i));
    UpdatePartVisibility();
  }
}

void kxPlayer_7_QEK::OnMotionSkillCreated(int32_t objectId) {
  flyingBalls.push_back(objectId);
  UpdatePartVisibility();
  if (goldenMode != 0) return;
  rollingValue -= rollingValueReduceRateThrow * rollingValueMax;
  if (rollingValue < 0.0f) rollingValue = 0.0f;
}

void kxPlayer_7_QEK::OnSkillEvent(int32_t kind, kxGameObjectSkill* skill) {
  kxPlayer_HorsebackStyle::OnSkillEvent(kind, skill);
  if (kind == 0) CatchBall();
}

void kxPlayer_7_QEK::CatchBall() {
  bool requested = false;
  if (IsOnGround() != 0) {
    requested = GetActionManager().RequestActionNow(catchRequested != 0 ? kActCatchNext : kActCatch, 0);
    catchRequested = 1;
  }
  if (rollEffectsShown != 0 && GetReadyBallCount() == 1)
    GetEffects()->PlayOnCoord(kEffectRoll, kQekRollNames[1], kQekRollCoords[1], kQekRollCoords[1], 1, 0, nullptr, -1);
  SpawnLetteringAt(kCatchLettering, nullptr, "l hand", requested ? 1.0f : 0.0f);
  NotifyMotionEvent(kEventCaught, 0);
}

void kxPlayer_7_QEK::SpawnLetteringAt(uint32_t id, const char* name, const char* coord, float scale) const {
  zokxVector3 at;
  if (!GetCoordPosition(&at, coord)) GetPosition(&at);
  kxUiSoundEffectParam param;
  param.position[0] = at.x;
  param.position[1] = at.y;
  param.position[2] = at.z;
  param.scale = scale > 0.0f ? scale : 0.0f;
  if (name != nullptr)
    kxUiSoundEffectManager::SpawnByName(name, param);
  else
    kxUiSoundEffectManager::Spawn(id, param);
}

void kxPlayer_7_QEK::PreCtrlBody() {
  kxPlayer_HorsebackStyle::PreCtrlBody();
  if (kxGame::IsEvenDuelFrame()) catchRequested = 0;
}

// ---- Roll effects and the hold ----

void kxPlayer_7_QEK::BeginBallHold() {
  ballInHand = 1;
  ShowRollEffects();
}

void kxPlayer_7_QEK::EndBallHold() {
  HideRollEffects();
  ballInHand = 0;
}

void kxPlayer_7_QEK::ShowRollEffects() {
  rollEffectsShown = 1;
  const int32_t ready = GetReadyBallCount();
  for (int32_t i = 0; i < 2 && i < ready; ++i)
    GetEffects()->PlayOnCoordFixed(kEffectRoll, kQekRollNames[i], kQekRollCoords[i], kQekRollCoords[i], 1, 0, nullptr,
                                   -1);
}

void kxPlayer_7_QEK::HideRollEffects() {
  rollEffectsShown = 0;
  for (const char* name : kQekRollNames) GetEffects()->StopByName(name, 0);
}

// ---- Part display ----

void kxPlayer_7_QEK::UpdatePartVisibility() {
  if (GetModel() == nullptr) return;
  int32_t n = GetReadyBallCount();
  const int32_t action = GetActionManager().GetCurrentId();
  if (action == kActCatch || action == kActCatchNext) {
    if (n == 1)
      n = 0;
    else if (n == 2)
      n = action == kActCatch ? 1 : 0;
  }
  const bool flipped = GetModel()->GetFlip() != 0;
  const zokxString* active = flipped ? &holsterPartNames[4] : &holsterPartNames[0];
  const zokxString* idle = flipped ? &holsterPartNames[0] : &holsterPartNames[4];
  for (int32_t i = 0; i < 4; ++i)
    if (!idle[i].empty()) HideModelPart(idle[i].c_str(), nullptr);
  // L01, L02, R01, R02 by the ready balls.
  const bool shown[3][4] = {{false, true, false, true}, {true, false, false, true}, {true, false, true, false}};
  const int32_t row = n < 0 ? 0 : (n > 2 ? 2 : n);
  for (int32_t i = 0; i < 4; ++i) {
    if (active[i].empty()) continue;
    if (shown[row][i])
      ShowModelPart(active[i].c_str(), nullptr);
    else
      HideModelPart(active[i].c_str(), nullptr);
  }
  // The hand balls: the ball models on the two hand points.
  if (ballInHand != 0) {
    for (int32_t hand = 0; hand < 2; ++hand) {
      if (ballPartNames[hand].empty()) continue;
      if (n >= hand + 1)
        ShowModelPart(ballPartNames[hand].c_str(), nullptr);
      else
        HideModelPart(ballPartNames[hand].c_str(), nullptr);
    }
  } else if (ballDrawEnabled == 0) {
    for (int32_t hand = 0; hand < 2; ++hand)
      if (!ballPartNames[hand].empty()) HideModelPart(ballPartNames[hand].c_str(), nullptr);
  }
}

int32_t kxPlayer_7_QEK::IsLeftHandBallShown() const {
  return IsModelPartVisible(ballPartNames[0].c_str(), nullptr) ? 1 : 0;
}

int32_t kxPlayer_7_QEK::IsRightHandBallShown() const {
  return IsModelPartVisible(ballPartNames[1].c_str(), nullptr) ? 1 : 0;
}

// ---- Scan ----

void kxPlayer_7_QEK::StartScan(int32_t button, int32_t skillObjectId) {
  scanFrame = 0;
  scanActive = 1;
  scanButton = button;
  scanSkillId = skillObjectId;
  SetNamedValue("SkillTarget", skillObjectId);
}

void kxPlayer_7_QEK::SendTwistUp(int32_t skillObjectId) const {
  if (kxGameObjectSkill* skill = QekFindSkill(skillObjectId)) skill->NotifyActor("TwistUp");
}

int32_t kxPlayer_7_QEK::IsScanTargetRunning() const {
  const kxGameObjectSkill* skill = QekFindSkill(scanSkillId);
  return skill != nullptr && skill->GetAnimationPhase() == 1 ? 1 : 0;
}

void kxPlayer_7_QEK::ReleaseScan() const {
  if (kxGameObjectSkill* skill = QekFindSkill(scanSkillId)) skill->FireEvent(0);
}

void kxPlayer_7_QEK::CtrlScan() {
  if (scanActive == 0) return;
  kxGameObjectSkill* skill = QekFindSkill(scanSkillId);
  if (skill == nullptr) {
    scanActive = scanButton = scanFrame = 0;
    scanHoldFrames = 5;
    scanSkillId = -1;
    return;
  }
  if (scanFrame > scanHoldFrames && skill->QueryActor("ScanFirstFly") != 0) {
    const kxCpuSequencer* cpu = IsCpuActive() != 0 ? GetCpu() : nullptr;
    const bool held =
        cpu != nullptr ? cpu->IsWithinKeepTime(scanFrame - scanHoldFrames) != 0 : GetInput().TestButton(scanButton);
    if (!held) {
      ReleaseScan();
      scanActive = scanButton = scanFrame = 0;
      scanHoldFrames = 5;
    }
  }
  ++scanFrame;
}

void kxPlayer_7_QEK::RemoveSideSkills() const {
  kxSkillObjectManager* skills = QekSkillObjects();
  if (skills == nullptr) return;
  for (kxGameObjectSkill* s = skills->First(); s != nullptr; s = skills->Next())
    if (s->side == GetSide()) s->RequestRemoval(0.0f);
}

// ---- Rolling value and golden mode ----

float kxPlayer_7_QEK::GetRollingDamageRate() const {
  if (goldenMode != 0) return 1.0f;
  const float ratio = rollingValueMax > 0.0f ? rollingValue / rollingValueMax : 0.0f;
  return rollingAtkDmgRevisionRateMin + (rollingAtkDmgRevisionRateMax - rollingAtkDmgRevisionRateMin) * ratio;
}

void kxPlayer_7_QEK::SetGoldEffect(int32_t on) {
  kxCharacterEffect* effects = GetEffects();
  if (on == 0) {
    effects->StopByName(kQekGoldName, 0);
    return;
  }
  if (effects->IsPlaying(kQekGoldName)) return;
  effects->StopByName(kQekGoldName, 0);
  effects->PlayOnCoord(kEffectGold, kQekGoldName, "t0", "t0", 1, 0, nullptr, GetColour());
}

void kxPlayer_7_QEK::BeginGolden() {
  goldenMode = 1;
  goldenFramesLeft = goldenDuration;
  SetGoldEffect(1);
}

void kxPlayer_7_QEK::EnterGoldenFull() {
  rollingValue = rollingValueMax;
  BeginGolden();
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel != nullptr && duel->GetJudge().HasGoals()) duel->GetJudge().NotifyScm("SCM_CORPSE_MAX", false);
}

void kxPlayer_7_QEK::EndGolden(int32_t playEndEffect) {
  goldenMode = 0;
  goldenFramesLeft = 0;
  rollingValue = 0.0f;
  SetGoldEffect(0);
  if (playEndEffect != 0) GetEffects()->PlayOnCoord(kEffectGoldEnd, "", "t0", "t0", 1, 0, nullptr, GetColour());
}

void kxPlayer_7_QEK::EndSpecialState() {
  if (goldenMode == 0) return;
  goldenMode = 0;
  goldenFramesLeft = 0;
  rollingValue = 0.0f;
  SetGoldEffect(0);
}

void kxPlayer_7_QEK::ResetRolling() {
  rollingValueMax = 1000.0f;
  goldenMode = 0;
  goldenFramesLeft = 0;
  catchRequested = 0;
  rollingDecayEnabled = 0;
  rollEffectsShown = 0;
  scanActive = 0;
  scanButton = 0;
  scanFrame = 0;
  scanHoldFrames = 5;
  scanSkillId = -1;
  ballInHand = 0;
  SetGoldEffect(0);
  ballDrawEnabled = 0;
  ClearBallsInUse();
  rollingValue = rollingValueMax * 0.5f;
}

bool kxPlayer_7_QEK::IsStockFull() const { return itemStock.IsFull(kCorpseKind); }

bool kxPlayer_7_QEK::IsSideStopped() const {
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel != nullptr && duel->GetTimeStopManager().IsActiveFor(GetSide());
}

void kxPlayer_7_QEK::GaugeCall2() {
  kxPlayer_HorsebackStyle::GaugeCall2();
  if (!kxGame::IsEvenDuelFrame() || IsSideStopped()) return;
  if (GetActionManager().GetCurrentId() != kActStyle && goldenMode == 0 && rollingDecayEnabled != 0) {
    rollingValue -= rollingValueReduceRate * rollingValueMax;
    if (rollingValue < 0.0f) rollingValue = 0.0f;
  }
  if (IsStockFull()) return;
  if (goldenFramesLeft > 0 && --goldenFramesLeft == 0) EndGolden(1);
}

// ---- Corpse parts ----

int32_t kxPlayer_7_QEK::OnME_PICKUP_CORPSE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
  const bool wasFull = IsStockFull();
  zokxVector3 at;
  GetPosition(&at);
  if (itemStock.Place(kCorpseKind, at) != 0) {
    kxDuelManager* duel = kxGame::Get().owned.duelManager;
    if (duel != nullptr && duel->GetDuelParam().GetHumanSide() == GetSide())
      if (kxOnlineMissionManager* missions = kxOnlineMissionManager::Get())
        missions->ReportEvent(41, "ONNLINE_MISSION_041");
  }
  if (!wasFull && IsStockFull()) EnterGoldenFull();
  return 1;
}

int32_t kxPlayer_7_QEK::OnME_RELEASE_CORPSE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
  const int32_t action = GetActionManager().GetCurrentId();
  if (action == kActDmgThrow || action == kActDmgLock || action == kActGhhaFollow) return 1;
  const bool wasFull = IsStockFull();
  zokxVector3 at;
  GetPosition(&at);
  itemStock.Use(kCorpseKind, at, GetFacing() > 0 ? 1 : 0);
  if (wasFull && !IsStockFull()) EndGolden(1);
  return 1;
}

void kxPlayer_7_QEK::AddConditionBits(uint32_t* flags) const {
  if (flags == nullptr) return;
  *flags |= goldenMode != 0 ? 0x100u : 0x8000u;
  const int32_t parts = itemStock.GetCount(kCorpseKind);
  if (parts <= 0) *flags |= 0x10000u;
  if (parts >= 1) *flags |= 0x200u;
  if (parts >= 2) *flags |= 0x400u;
  if (parts == 3) *flags |= 0x800u;
  if (opponentIsJoz != 0) *flags |= 0x20000u;
}

void kxPlayer_7_QEK::GetConditionFlags(uint32_t* flags) const {
  kxPlayer_HorsebackStyle::GetConditionFlags(flags);
  AddConditionBits(flags);
}

// ---- Set-up and rounds ----

void kxPlayer_7_QEK::SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                                 const kxDuelInput* sideSetting, bool isSupport) {
  kxPlayer_HorsebackStyle::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupport);
  ballInHand = catchRequested = 0;
  rollingValue = 500.0f;
  rollingValueMax = 1000.0f;
  goldenMode = 0;
  rollEffectsShown = 0;
  scanActive = 0;
  scanSkillId = -1;
  scanFrame = 0;
  scanHoldFrames = 5;
  ballDrawEnabled = 0;
  ballsInUse = 0;
  opponentIsJoz = 0;
  const char* code = GetCharaModelCode(charaId, costume);
  const std::string model = code != nullptr && *code != '\0' ? code : "7qek01";
  for (int32_t i = 0; i < 4; ++i) {
    holsterPartNames[i] = (model + kQekHolsterSuffixes[i]).c_str();
    holsterPartNames[4 + i] = (model + kQekHolsterSuffixes[i] + "_f").c_str();
  }
  ballPartNames[0] = "7qek01t0 ball_l";
  ballPartNames[1] = "7qek01t0 ball_r";
  ballPartNames[2] = "7qek01t0 ball";
  rollingValueReduceRate = QekConstOr(*this, "RollingValueReduceRate", 0.0f);
  rollingValueReduceRateThrow = QekConstOr(*this, "RollingValueReduceRate_Throw", 0.0f);
  rollingAtkDmgRevisionRateMin = QekConstOr(*this, "RollingAtkDmgRevisionRateMin", 0.0f);
  rollingAtkDmgRevisionRateMax = QekConstOr(*this, "RollingAtkDmgRevisionRateMax", 0.0f);
  UpdatePartVisibility();
}

void kxPlayer_7_QEK::SetEnemy(kxPlayer* other) {
  kxPlayer_HorsebackStyle::SetEnemy(other);
  if (other == nullptr || other->GetCharaId() != kJozId) return;
  opponentIsJoz = 1;
  kxGameObjDraw* model = other->GetModel();
  if (LoadAttachedAnm(kQekGhhaJozFile, kQekGhhaJozChunk, 0, model) && model != nullptr) BindAttachedAnmMirror(model);
}

void kxPlayer_7_QEK::ResetMoveState() {
  kxPlayer_HorsebackStyle::ResetMoveState();
  if (!IsSupportFighter()) itemStock.Mark(kCorpseKind);
  ResetRolling();
  if (IsStockFull()) EnterGoldenFull();
}

void kxPlayer_7_QEK::ResetStatusForRound() {
  kxPlayer_HorsebackStyle::ResetStatusForRound();
  ResetRolling();
  GetEffects()->StopByName(kQekGoldName, 0);
}

void kxPlayer_7_QEK::Revive() {
  kxPlayer_HorsebackStyle::Revive();
  if (IsStockFull()) EnterGoldenFull();
}

void kxPlayer_7_QEK::OnRoundFight() {
  kxPlayer_HorsebackStyle::OnRoundFight();
  rollingDecayEnabled = 1;
}

void kxPlayer_7_QEK::Ctrl() {
  PruneFlyingBalls();
  kxPlayer_HorsebackStyle::Ctrl();
  if (kxGame::IsEvenDuelFrame()) CtrlScan();
  // A caught ball goes back into its holster once the catch is over.
  const int32_t action = GetActionManager().GetCurrentId();
  if (action != partDisplayAction_) {
    partDisplayAction_ = action;
    UpdatePartVisibility();
  }
}

void kxPlayer_7_QEK::Appear() {
  kxPlayer_HorsebackStyle::Appear();
  if (goldenMode != 0) SetGoldEffect(1);
}

void kxPlayer_7_QEK::Disappear() {
  kxPlayer_HorsebackStyle::Disappear();
  SetGoldEffect(0);
}

bool kxPlayer_7_QEK::CanGaugeGuard() const { return IsRiding() == 0; }

void kxPlayer_7_QEK::PlayFootstepsDust(float reach) {
  if (IsRiding() == 0) kxPlayer_HorsebackStyle::PlayFootstepsDust(reach);
}

bool kxPlayer_7_QEK::AcceptsAttributeBit(int32_t bit) const {
  if (bit == 60 && goldenMode != 0) return true;
  return kxPlayer_HorsebackStyle::AcceptsAttributeBit(bit);
}

// ---- Skill hits ----

void kxPlayer_7_QEK::ModifySkillDamage(kxDamageInfo* hit, kxGameObjectSkill* skill) {
  kxPlayer_HorsebackStyle::ModifySkillDamage(hit, skill);
  if (hit == nullptr) return;
  hit->SetScaledDamage(GetRollingDamageRate() * hit->damage, this);
  const kxDamageParamRow* row = GetDamageParam(hit->damageId);
  if (row == nullptr) return;
  const int32_t kind = row->reactionKind;
  if (kind != 7 && kind != 17 && kind != 19) return;
  // During the HHA move such a hit stays as it is, dealt by the horse while
  // riding (the record names the horse as its attacking body); elsewhere it
  // becomes the small reaction.
  if (GetActionManager().GetCurrentId() == kActHha1) {
    if (IsRiding() != 0) {
      hit->attackBodyA = hit->attackBodyB = kHorseBody;
      hit->attackerActionSlot = kHorseBody;
    }
    return;
  }
  const int16_t small = GetDamageParamIndex("DAMAGE_ID_SMALL_UC");
  if (small >= 0) hit->damageId = small;
}

// ---- Actions ----

void kxPlayer_7_QEK::RegisterActions(kxPlayer* opponent) {
  kxPlayer_HorsebackStyle::RegisterActions(opponent);
  kxPlayerActionManager& m = GetActionManager();
  RegisterGaugedSuperAttackStart(kxNew<kxPlAct_7_QEK_GHHA_S>(this, &m, "GHHA", 6), kGhhaConsumption);
  auto* leader = kxNew<kxPlAct_7_QEK_GHHA_L>(this, &m, "GHHA_Leader", 6);
  if (leader == nullptr) return;
  if (opponent != nullptr && opponent->GetCharaId() == kJozId) {
    leader->demoAnmId = kQekJozLeaderAnms[0];
    leader->demoCamAnmId = kQekJozLeaderAnms[1];
    leader->finishAnmId = kQekJozLeaderAnms[2];
  }
  if (!m.RegisterAction(kActGhhaLeader, leader)) kxDelete(leader);
}

kxPlAct_SpecialMove* kxPlayer_7_QEK::CreateSpecialMove(zokxString kind, const char* name, int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxPlayer_HorsebackStyle::CreateSpecialMove(kind, name, priority)) return made;
  kxPlayerActionManager* m = &GetActionManager();
  const char* k = kind.c_str();
  if (std::strcmp(k, "7qek_galGalspm01") == 0) return kxNew<kxPlAct_7_QEK_SPM1>(this, m, name, priority);
  if (std::strcmp(k, "7qek_scanSpm02") == 0) return kxNew<kxPlAct_7_QEK_SPM2>(this, m, name, priority);
  if (std::strcmp(k, "7qek_urSpm03") == 0) return kxNew<kxPlAct_7_QEK_SPM3>(this, m, name, priority);
  if (std::strcmp(k, "7qek_dumpSpm04") == 0) return kxNew<kxPlAct_7_QEK_SPM4>(this, m, name, priority);
  if (std::strcmp(k, "7qek_habitSpm05") == 0) return kxNew<kxPlAct_7_QEK_SPM5>(this, m, name, priority);
  if (std::strcmp(k, "7qek_mexicoSpm06") == 0) return kxNew<kxPlAct_7_QEK_SPM6>(this, m, name, priority);
  if (std::strcmp(k, "7qek_goldenRollSpm") == 0) return kxNew<kxPlAct_7_QEK_GoldenRoll>(this, m, name, priority);
  if (std::strcmp(k, "7qek_rollSpm") == 0) return kxNew<kxPlAct_7_QEK_Roll>(this, m, name, priority);
  if (std::strcmp(k, "7qek_hha") == 0) return kxNew<kxPlAct_7_QEK_HHA>(this, m, name, priority);
  return nullptr;
}

kxPlAct_SpecialMove* kxPlayer_7_QEK::CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                                        int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxPlayer_HorsebackStyle::CreateSpmDecorator(key, inner, name, priority)) return made;
  kxPlayerActionManager* m = &GetActionManager();
  if (std::strcmp(key.c_str(), "7qek_ctrl_ball") == 0)
    return kxNew<kxPlAct_7_QEK_SPMD_CtrlBall>(this, inner, m, name, priority);
  if (std::strcmp(key.c_str(), "7qek_require_ball") == 0)
    return kxNew<kxPlAct_7_QEK_SPMD_RequireBall>(this, inner, m, name, priority);
  return nullptr;
}

void kxPlayer_7_QEK::EvalCpuCondition(zokxVector<uint32_t>* keys) const {
  if (keys == nullptr) return;
  static const uint32_t kGolden = kxHashedName("QEK_GOLDEN").hash;
  static const uint32_t kGoldenNot = kxHashedName("QEK_GOLDEN_NOT").hash;
  static const uint32_t kRollOver = kxHashedName("QEK_ROLL_OVER").hash;
  static const uint32_t kRollUnder = kxHashedName("QEK_ROLL_UNDER").hash;
  static const uint32_t kPossess = kxHashedName("CPS_POSSESS").hash;
  static const uint32_t kPossessNot = kxHashedName("CPS_POSSESS_NOT").hash;
  static const uint32_t kNone = kxHashedName("QEK_IRON_NONE").hash;
  static const uint32_t kUnderOne = kxHashedName("QEK_IRON_UNDER_ONE").hash;
  static const uint32_t kOne = kxHashedName("QEK_IRON_ONE").hash;
  static const uint32_t kOverOne = kxHashedName("QEK_IRON_OVER_ONE").hash;
  static const uint32_t kTwo = kxHashedName("QEK_IRON_TWO").hash;
  keys->push_back(goldenMode != 0 ? kGolden : kGoldenNot);
  const float ratio = rollingValueMax > 0.0f ? rollingValue / rollingValueMax : 0.0f;
  keys->push_back(ratio >= 0.5f ? kRollOver : kRollUnder);
  keys->push_back(itemStock.GetCount(kCorpseKind) > 0 ? kPossess : kPossessNot);
  switch (GetReadyBallCount()) {
    case 0:
      keys->push_back(kNone);
      keys->push_back(kUnderOne);
      break;
    case 1:
      keys->push_back(kUnderOne);
      keys->push_back(kOne);
      keys->push_back(kOverOne);
      break;
    default:
      keys->push_back(kOverOne);
      keys->push_back(kTwo);
      break;
  }
  kxPlayer_HorsebackStyle::EvalCpuCondition(keys);
}

void kxPlayer_7_QEK::AddGhhaFiles(kxCharaFileSet* set, int32_t opponent, int32_t variant, int32_t stageId, int32_t side,
                                  int32_t isSupport) {
  (void)variant, (void)stageId, (void)side, (void)isSupport;
  if (set == nullptr) return;
  set->AddFile(kCharaId, opponent == kJozId ? kQekGhhaJozFile : kQekGhhaFile, kQekGhhaFileKind);
}
