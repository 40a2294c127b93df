#include "battle/player/kxpart2_player/xeq/kxplayer_2_xeq.h"

#include <cmath>
#include <initializer_list>

#include "battle/duelmanager/kxduelinput.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxpart2_player/xeq/actioncommand/kxplact_2_xeq_battleend.h"
#include "battle/player/kxpart2_player/xeq/actioncommand/kxplact_2_xeq_flyingnut.h"
#include "battle/player/kxpart2_player/xeq/actioncommand/kxplact_2_xeq_flyingrun.h"
#include "battle/player/kxpart2_player/xeq/actioncommand/kxplact_2_xeq_spm01.h"
#include "battle/player/kxpart2_player/xeq/actioncommand/kxplact_2_xeq_spm03.h"
#include "battle/player/kxpart2_player/xeq/actioncommand/kxplact_2_xeq_spm04.h"
#include "battle/player/kxpart2_player/xeq/actioncommand/kxplact_2_xeq_spmd_executability.h"
#include "battle/player/kxpart2_player/xeq/actioncommand/kxplact_2_xeq_spmd_hitderived.h"
#include "battle/player/kxpart2_player/xeq/actioncommand/kxplact_2_xeq_spmhighjump.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_attack.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_blown.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_fall.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_normalattack.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_nut.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_run.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/kxplayer/kxplayerinput.h"
#include "battle/player/kxplayer/kxplayermotionsupport.h"
#include "battle/player/kxplayerrecoverylife.h"
#include "battle/ui/kxuibattlemanager.h"
#include "battle/ui/player/kxuibattlehud.h"
#include "cmn/kxgame.h"
#include "database/kxplayerparam.h"
#include "kxkernelmemory.h"
#include "mode/story/kxduelsettingparam.h"
#include "mode/versusonline/onlinemission/kxonlinemissionmanager.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "zokxsystem.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_2_XEQ, "kxPlayer_2_XEQ", kxPlayer_ModeStyle);

namespace {

constexpr int32_t kXeqActionPriority = 8;
constexpr int32_t kXeqForcedFallPriority = 3;
constexpr int32_t kXeqNutPriority = 1, kXeqRunPriority = 2;
// Attacks that count toward the flight's limit.
constexpr int32_t kXeqFirstAttackId = 49, kXeqLastAttackId = 111;
constexpr int32_t kXeqFirstSpecialId = 67;
constexpr int32_t kXeqAttackLimit = 2;
constexpr float kXeqFlightGauge = 1.0f;
constexpr float kXeqAttackFriction = 0.35f;
constexpr int32_t kXeqGaugeKind = 6;
constexpr int32_t kXeqStyleButton = 9;
constexpr int32_t kXeqFlightRequestKind = 14;
constexpr uint32_t kXeqModeBit = 0x1000u;
// The flight's remapped air attacks and the second form's GHHA follow.
constexpr int32_t kXeqAirAttackL = 261, kXeqAirAttackH = 263, kXeqFlightAttackOffset = 75;
constexpr int32_t kXeqGhhaFollowId = 126, kXeqAnmDamageAir = 206, kXeqAnmGhhaFollowAir = 342;
constexpr int32_t kXeqReactionAir = 17, kXeqReactionBlown = 27;
constexpr int32_t kXeqLandId = 12;
// The rule id whose side the round-start rule is read for.
constexpr int32_t kXeqRuleSideId = 230;
constexpr const char* kXeqHairModels[] = {"_hair2"};
constexpr const char* kXeqHiddenParts[] = {"2xeq01t0 hair2", "2xeq02t0 feth body"};
constexpr const char* kXeqSecondFormCode = "2xeq02";

const kxPlayer_ModeStyle::ModeEffect kXeqLightEffects[] = {
    {"MSEA_HAND_L", "l hand", 151},
    {"MSEA_HAND_R", "r hand", 151},
    {"MSEA_FOOT_L", "l foot", 151},
    {"MSEA_FOOT_R", "r foot", 151},
};
const kxPlayer_ModeStyle::ModeEffect kXeqBrightEffects[] = {
    {"MSEA_HAND_L", "l hand", 152},
    {"MSEA_HAND_R", "r hand", 152},
    {"MSEA_FOOT_L", "l foot", 152},
    {"MSEA_FOOT_R", "r foot", 152},
};

bool XeqIsOneOf(int32_t value, std::initializer_list<int32_t> values) {
  for (int32_t v : values)
    if (v == value) return true;
  return false;
}

int32_t XeqFrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr && system->GetFrameRate() > 0 ? static_cast<int32_t>(system->GetFrameRate()) : 30;
}

}  // namespace

kxPlayer_2_XEQ::kxPlayer_2_XEQ(kxCharacterManager& manager) : kxPlayer_ModeStyle(manager) {
  // Medium, heavy, the first special move heavy, the first super.
  SetEasyBeatStep(0, 50, 6, 0);
  SetEasyBeatStep(1, 51, 7, 0);
  SetEasyBeatStep(2, 67, 7, 0);
  SetEasyBeatStep(3, 114, 7, 0);
}

kxPlayer_2_XEQ::~kxPlayer_2_XEQ() {
  if (ultimateActive != 0) EndUltimateMode();
}

float kxPlayer_2_XEQ::ConstOr(const char* name, float preset) const {
  float value = preset;
  GetConstParam().Find(name, value);
  return value;
}

// ---- Flight ----

void kxPlayer_2_XEQ::StartFlightTimer() {
  const int32_t rate = XeqFrameRate();
  const int32_t perDuelFrame = 30 / rate > 0 ? 30 / rate : 1;
  flightTimer.Start(kFlightDuelFrames / perDuelFrame * (rate > 30 ? rate / 30 : 1), 0);
  flightAttackCount = 0;
}

void kxPlayer_2_XEQ::StartFlying() {
  if (flying != 0) return;
  flightReserved = 0;
  AddAction<kxPlAct_2_XEQ_FlyingNut>(kPlActNut, "Nut", kXeqNutPriority);
  AddAction<kxPlAct_2_XEQ_FlyingRun>(kPlActRun, "Run", kXeqRunPriority);
  flying = 1;
  StartFlightTimer();
  const float height = GetPositionRef().z;
  if (std::fabs(height - std::min(height, kHeightCap)) > 1e-4f && heightBlendFrames == 0) {
    heightBlendStart = height;
    heightBlendFrames = kHeightBlendDuelFrames;
  }
}

void kxPlayer_2_XEQ::StopFlying(bool landed) {
  if (flying == 0) return;
  flightReserved = 0;
  AddAction<kxPlAct_Nut>(kPlActNut, "Nut", kXeqNutPriority);
  if (kxPlAct_Run* run = AddAction<kxPlAct_Run>(kPlActRun, "Run", kXeqRunPriority)) {
    run->frontAnm = 72;
    run->backAnm = 73;
  }
  flying = 0;
  flightTimer.Reset();
  const int32_t used = landed ? 0 : 1;
  airAttackFlag = used;
  airNormalMoveUsed = used;
  airSpecialMoveUsed = used;
}

bool kxPlayer_2_XEQ::IsFlightOver() const { return flightTimer.IsExpired() || flightAttackCount > kXeqAttackLimit; }

// ---- Ultimate mode ----

void kxPlayer_2_XEQ::LoadUltimateMotionTable() {
  char path[96], chunk[64];
  std::snprintf(path, sizeof path, "data/spc/%sprm.bin.tgbin", kXeqSecondFormCode);
  std::snprintf(chunk, sizeof chunk, "%sprm_mot", kXeqSecondFormCode);
  LoadMotionSet(zokxTgbinDocManager::Get().GetDocument(path), chunk, 2);
  std::snprintf(path, sizeof path, "data/spc/%sprm_gha.bin.tgbin", kXeqSecondFormCode);
  if (const zokxTgbinDocument* overlay = zokxTgbinDocManager::Get().GetDocument(path)) {
    kxMotionRow* rows = nullptr;
    int32_t count = 0;
    std::snprintf(chunk, sizeof chunk, "%sprm_gha", kXeqSecondFormCode);
    if (LoadParamChunk(overlay, chunk, &rows, &count)) {
      PlaceMotionRows(GetMotionSet(2).rows, rows, count);
      FreeMotionRows(rows, count);
    }
  }
  ResolveCodeMotions(2);
}

void kxPlayer_2_XEQ::ChangeForm(bool ultimate) {
  // The body of the form, its motion-table variant current; the first
  // form's own table is variant 0.
  const char* code = ultimate ? kXeqSecondFormCode : GetCharaModelCode(kFirstFormId, GetCostume());
  if (code == nullptr || code[0] == '\0') code = "2xeq01";
  kxPlayerModelRecord record;
  record.code = code;
  record.colour = GetColour();
  record.costume = GetCostume();
  record.hasParamWord = 1;
  record.paramWord = ultimate ? 2 : 0;
  ChangeModel(record);
  const kxPlayer* enemy = GetEnemy();
  SetModelVariant(ultimate ? kSecondFormId : kFirstFormId, enemy != nullptr ? enemy->GetCharaId() : 0);
}

void kxPlayer_2_XEQ::StartUltimateMode() {
  ChangeForm(true);
  GetActionManager().SetEnabled(kGhhaStartId, 0);
  ultimateRequested = 0;
  ultimateActive = 1;
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel != nullptr && duel->GetDuelParam().GetHumanSide() == GetSide())
    if (kxOnlineMissionManager* missions = kxOnlineMissionManager::Get())
      missions->ReportEvent(7, "ONNLINE_MISSION_007");
}

void kxPlayer_2_XEQ::EndUltimateMode() {
  ultimateActive = 0;
  ChangeForm(false);
  GetActionManager().SetEnabled(kGhhaStartId, 1);
  kxUiBattleHud::ShowAltName(GetSide(), false);
}

void kxPlayer_2_XEQ::SetLightModeEffects(bool on) {
  for (const ModeEffect& e : kXeqLightEffects) SetModeEffect(on, e);
}

void kxPlayer_2_XEQ::SetBrightModeEffects(bool on) {
  for (const ModeEffect& e : kXeqBrightEffects) SetModeEffect(on, e);
}

void kxPlayer_2_XEQ::StartMode1() {
  kxPlayer_ModeStyle::StartMode1();
  SetLightModeEffects(true);
}

void kxPlayer_2_XEQ::StartMode2() {
  kxPlayer_ModeStyle::StartMode2();
  SetLightModeEffects(false);
  SetBrightModeEffects(true);
}

void kxPlayer_2_XEQ::EndMode() {
  kxPlayer_ModeStyle::EndMode();
  SetLightModeEffects(false);
  SetBrightModeEffects(false);
}

void kxPlayer_2_XEQ::CancelStyleMode() { EndMode(); }

// ---- Animations and motion commands ----

int32_t kxPlayer_2_XEQ::GetMappedAnmId(int32_t anmId) const {
  if (flying != 0 && anmId >= kXeqAirAttackL && anmId <= kXeqAirAttackH) anmId += kXeqFlightAttackOffset;
  if (ultimateActive != 0 && anmId == kXeqAnmDamageAir) {
    const kxPlayerActionManager& m = GetActionManager();
    if (m.GetCurrentId() == kXeqGhhaFollowId || m.GetPending().id == kXeqGhhaFollowId) anmId = kXeqAnmGhhaFollowAir;
  }
  return kxPlayer_ModeStyle::GetMappedAnmId(anmId);
}

void kxPlayer_2_XEQ::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  kxPlayer_ModeStyle::ExecMotionCommand(event, next);
  if (event == nullptr) return;
  const kxmotion::Field name(event->text);
  if (name.Is("RESET_VELOCITY_DIRC")) {
    ResetMove();
    SetSubDirection(GetFacingTarget());
  } else if (name.Is("CHANGE_ULTIMATE_NAME")) {
    kxUiBattleHud::ShowAltName(GetSide(), true);
  } else if (name.Is("START_ULTIMATE_MODE")) {
    ultimateRequested = 1;
    RaiseInvincibleFrames(1, true);
  } else if (name.Is("FLYING_PARAM1")) {
    const int32_t values[4] = {event->a0, event->a1, event->a2, event->a3};
    for (int32_t i = 0; i < 4; ++i) flightParams[i] = static_cast<float>(values[i]);
  } else if (name.Is("FLYING_RESERVE")) {
    flightReserved = 1;
  } else if (name.Is("FLYING_START")) {
    StartFlying();
  } else if (name.Is("FLYING_END")) {
    StopFlying(false);
  }
}

void kxPlayer_2_XEQ::GetConditionFlags(uint32_t* flags) const {
  kxPlayer_ModeStyle::GetConditionFlags(flags);
  if (flags == nullptr) return;
  const int32_t m = GetModeState();
  if (m == 1 || m == 2)
    *flags |= kXeqModeBit;
  else
    *flags &= ~kXeqModeBit;
}

// ---- Set-up and resets ----

void kxPlayer_2_XEQ::SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                                 const kxDuelInput* sideSetting, bool isSupport) {
  kxPlayer_ModeStyle::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupport);
  LoadUltimateMotionTable();
  ultimateRequested = 0;
  ultimateActive = 0;
  flightReserved = 0;
  flying = 0;
  flightAttackCount = 0;
  if (costume != 0) LoadExtraModels(kXeqHairModels, 1);
}

void kxPlayer_2_XEQ::ResetMoveState() {
  kxPlayer_ModeStyle::ResetMoveState();
  heightBlendFrames = 0;
  heightBlendStart = 0.0f;
}

void kxPlayer_2_XEQ::ResetDamageState() {
  StopFlying(false);
  // A decided round's landing leaves the flight actions in their slots
  // with the flight already off; the next round walks again.
  kxPlayerActionManager& m = GetActionManager();
  if (IsKindOf<kxPlAct_2_XEQ_FlyingNut>(m.GetAction(kPlActNut)) != nullptr ||
      IsKindOf<kxPlAct_2_XEQ_FlyingRun>(m.GetAction(kPlActRun)) != nullptr) {
    flying = 1;
    StopFlying(false);
  }
  kxPlayer_ModeStyle::ResetDamageState();
}

void kxPlayer_2_XEQ::ResetStatusForRound() {
  kxPlayer_ModeStyle::ResetStatusForRound();
  if (ultimateActive != 0) EndUltimateMode();
}

void kxPlayer_2_XEQ::RecoverLifeDelayed(float damage, float recoverable) {
  if (ultimateActive == 0) {
    kxPlayer_ModeStyle::RecoverLifeDelayed(damage, recoverable);
    return;
  }
  if (!(damage > 0.0f)) return;
  if (kxPlayerRecoveryLife* recovery = GetRecoveryLife())
    recovery->OnDamage(damage, ConstOr("cureLifeRecoverRateUltimate", 1.0f), recoverable);
}

// ---- Per-frame steps ----

void kxPlayer_2_XEQ::Ctrl() {
  kxPlayerActionManager& m = GetActionManager();
  if (kxGame::IsEvenDuelFrame()) {
    if (flying != 0) {
      const kxHealthManager* health = GetHealthManager();
      if (flightTimer.IsExpired() || !HasGauge(kXeqFlightGauge) ||
          (health != nullptr && health->IsActionSealedCore())) {
        StopFlying(false);
        ChangeAction(kPlActFall, 0);
      } else {
        Hover();
      }
      const int32_t id = m.GetCurrentId();
      if (flying != 0 && id != kPlActNut && id != kPlActRun && GetGroundState() != kInAir) StopFlying(true);
      if (id >= 152 && id <= 155) StopFlying(false);
    }
    const int32_t id = m.GetCurrentId();
    if (ultimateRequested != 0 && (id == kPlActNut || id == kPlActNutCrouch)) StartUltimateMode();
  }
  kxPlayer_ModeStyle::Ctrl();
}

void kxPlayer_2_XEQ::PreCtrlAnmAndMove0() {
  kxPlayer_ModeStyle::PreCtrlAnmAndMove0();
  PushHeap();
  if (flying != 0 && IsKindOf<kxPlAct_NormalAttack>(GetActionManager().GetCurrentAction()) != nullptr)
    SetFrictionOverride(kXeqAttackFriction);
  PopHeap();
}

void kxPlayer_2_XEQ::PostCtrlAnmAndMove() {
  kxPlayer_ModeStyle::PostCtrlAnmAndMove();
  PushHeap();
  if (GetCostume() != 0)
    if (kxGameObjDraw* model = GetModel())
      for (const char* part : kXeqHiddenParts) model->HideModel(part);
  PopHeap();
}

void kxPlayer_2_XEQ::AfterCharacterCollisionA() {
  PushHeap();
  if (kxGame::IsOddDuelFrame() && flying != 0) GetMovement().verticalSpeed = 0.0f;
  PopHeap();
  kxPlayer_ModeStyle::AfterCharacterCollisionA();
}

void kxPlayer_2_XEQ::UpdatePosition() {
  kxPlayer_ModeStyle::UpdatePosition();
  if (flying == 0) return;
  const zokxVector3 p = GetPositionRef();
  float h = std::min(p.z, kHeightCap);
  if (heightBlendFrames > 0) {
    const int32_t rate = XeqFrameRate();
    int32_t c = static_cast<int32_t>(static_cast<float>(rate * heightBlendFrames) / 30.0f);
    if (rate == 60 && kxGame::IsEvenDuelFrame()) c += 1;
    const int32_t perDuelFrame = 30 / rate > 0 ? 30 / rate : 1;
    const int32_t span = static_cast<int32_t>(3 / perDuelFrame) * (rate > 30 ? rate / 30 : 1);
    float e = span > 0 ? static_cast<float>(c) / static_cast<float>(span) : 1.0f;
    e = std::max(0.0f, std::min(1.0f, e));
    h = e * heightBlendStart + (1.0f - e) * h;
    if (kxGame::IsOddDuelFrame()) --heightBlendFrames;
  }
  SetPosition(zokxVector3(p.x, p.y, h));
}

void kxPlayer_2_XEQ::CtrlMove() {
  kxPlayer_ModeStyle::CtrlMove();
  if (flying == 0 || !kxGame::IsEvenDuelFrame()) return;
  if (IsTimeStopped() || IsInHitStop() || IsHitStopPending() || kxBattleDirectionManager::IsDirecting(-1)) return;
  ChangeGauge(ConstOr("flyingCsmGauge", 0.0f), kXeqGaugeKind);
}

void kxPlayer_2_XEQ::CtrlComboWeightStep() {
  if (ultimateRequested != 0) StartUltimateMode();
  kxPlayer_ModeStyle::CtrlComboWeightStep();
}

// ---- Requests and actions ----

void kxPlayer_2_XEQ::OnActionRequested(const kxPlayerActionRequest& pending) {
  kxPlayer_ModeStyle::OnActionRequested(pending);
  kxPlayerActionManager& m = GetActionManager();
  const int32_t r = pending.id;
  if (flying == 0) {
    if (flightReserved != 0) {
      StartFlying();
      const int32_t current = m.GetCurrentId();
      if (current >= kXeqFirstSpecialId && current <= kXeqLastAttackId) ++flightAttackCount;
    }
    if (flying == 0) return;
  }
  flightReserved = 0;
  bool stop = false, fall = false;
  if (r == kForcedFallId) {
    m.CancelPending();
    stop = fall = true;
  }
  if (IsFlightOver()) {
    stop = fall = true;
    if (flightAttackCount >= 3 && IsKindOf<kxPlAct_Attack>(m.GetAction(r)) != nullptr) {
      m.CancelPending();
      fall = false;
    }
  }
  if ((r >= 25 && r <= 33) || (r >= 34 && r <= 42) || r == kXeqGhhaFollowId) {
    stop = true;
    fall = false;
  }
  if (stop) {
    StopFlying(false);
    if (fall) ChangeAction(kPlActFall, 0);
  } else if (r == kPlActFall || r == 24) {
    ChangeAction(kPlActNut, 0);
  }
}

void kxPlayer_2_XEQ::OnActionStarted(int32_t id) {
  if (flying != 0 && id >= kXeqFirstAttackId && id <= kXeqLastAttackId) ++flightAttackCount;
  kxPlayer_ModeStyle::OnActionStarted(id);
}

void kxPlayer_2_XEQ::NoteAirAction(int32_t id) {
  if (flying != 0) {
    airAttackFlag = 0;
    airNormalMoveUsed = 0;
    airSpecialMoveUsed = 0;
    return;
  }
  kxPlayer_ModeStyle::NoteAirAction(id);
}

void kxPlayer_2_XEQ::GetEasyBeatStep(int32_t* actionId, int32_t* kind, int32_t* argument) const {
  kxPlayer_ModeStyle::GetEasyBeatStep(actionId, kind, argument);
  if (ultimateActive == 0) return;
  const int32_t step = GetEasyBeatIndex();
  if (step != 2 && step != 3) return;
  if (actionId != nullptr) *actionId = step == 2 ? 85 : 0;
  if (kind != nullptr) *kind = step == 2 ? 7 : 0;
  if (argument != nullptr) *argument = 0;
}

void kxPlayer_2_XEQ::SetActionsEnabled(int32_t flag) {
  kxPlayer_ModeStyle::SetActionsEnabled(flag);
  if (ultimateActive != 0) GetActionManager().SetEnabled(kGhhaStartId, 0);
}

zokxVector3* kxPlayer_2_XEQ::GetGroundPosition(zokxVector3* out, int32_t kind) {
  if (flying == 0 || out == nullptr) return kxPlayer_ModeStyle::GetGroundPosition(out, kind);
  *out = GetPositionRef();
  return out;
}

bool kxPlayer_2_XEQ::HasSnailsAnm() {
  if (GetModeState() != 0) kxPlayer_ModeStyle::EndMode();
  StopFlying(false);
  return kxPlayer_ModeStyle::HasSnailsAnm();
}

void kxPlayer_2_XEQ::RegisterActions(kxPlayer* opponent) {
  kxPlayer_ModeStyle::RegisterActions(opponent);
  AddAction<kxPlAct_2_XEQ_BattleEnd>(147, "BattleEnd", kXeqActionPriority);
  if (kxPlAct_Fall* fall = AddAction<kxPlAct_Fall>(kForcedFallId, "ForcedFall", kXeqForcedFallPriority))
    fall->fallKind = 1;
}

int32_t kxPlayer_2_XEQ::GetDamageReactionAction(int32_t reactionKind, const kxFlagSet128& attributes,
                                                int32_t alreadyDown) {
  const int32_t id = kxPlayer_ModeStyle::GetDamageReactionAction(reactionKind, attributes, alreadyDown);
  if (reactionKind != 7 && reactionKind != 17 && reactionKind != 19 && flying != 0 && GetGroundState() == kInAir &&
      id == kXeqReactionAir)
    return kXeqReactionBlown;
  return id;
}

int32_t kxPlayer_2_XEQ::SetGhaDamageLevel(int32_t level) {
  (void)level;
  return 0;
}

int32_t kxPlayer_2_XEQ::DecideAction() {
  const int32_t decided = kxPlayer_ModeStyle::DecideAction();
  if (decided != 0 || flying == 0) return decided;
  kxPlayerInput& input = GetInput();
  kxPlayerActionManager& m = GetActionManager();
  if (input.TestButtonAt(kXeqStyleButton, 0, false)) {
    if (m.RequestActionNow(kForcedFallId, kXeqFlightRequestKind)) input.MarkUsed(0);
    return 1;
  }
  if (input.IsLowDirection() || input.IsHighDirection()) {
    if (m.GetCurrentId() != kPlActRun) m.RequestActionNow(kPlActRun, kXeqFlightRequestKind);
  }
  return 0;
}

void kxPlayer_2_XEQ::ApplyAttackResult(kxDamageInfo& hit) {
  kxPlayer_ModeStyle::ApplyAttackResult(hit);
  if (flying == 0) return;
  const kxPlayerActionManager& m = GetActionManager();
  const int32_t pending = m.IsPendingValid() ? m.GetPending().id : 0;
  bool end = IsKindOf<kxPlAct_Dmg_Blown>(m.GetAction(pending)) != nullptr ||
             XeqIsOneOf(pending, {22, 23, 25, 26, 35, 41, 42, 152, 153, 154});
  for (const kxHealthRequest& request : hit.spec.healthRequests) end = end || request.GetConditionId() == 5;
  if (end) StopFlying(false);
}

bool kxPlayer_2_XEQ::IsMirrored() const {
  if (GetGroundState() != kInAir || flying != 0) return GetFacing() == 0;
  return GetModelFlip() != 0;
}

void kxPlayer_2_XEQ::Interrupt() {
  kxPlayer_ModeStyle::Interrupt();
  if (flying == 0) return;
  ChangeAction(kXeqLandId, 0);
  StopFlying(true);
}

void kxPlayer_2_XEQ::OnRoundBegin() {
  kxPlayer_ModeStyle::OnRoundBegin();
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel == nullptr || ultimateActive != 0) return;
  const kxDuelInput* setting = duel->GetDuelParam().GetPlayerParam(IsSpecialBattleId(kXeqRuleSideId) ? 1 : 0);
  if (setting == nullptr) return;
  bool rule = false;
  for (int32_t i = 0; i < kxDuelInput::kRequests; ++i)
    rule = rule || setting->GetFighterRequests()[i].GetConditionId() == kGroundingRule;
  if (!rule) return;
  SnapToGround(1);
  ResetStandAttachment();
  GetActionManager().ApplyRequest();
}

// ---- Attribute damage ----

bool kxPlayer_2_XEQ::IsInMode() const { return ultimateActive != 0 || kxPlayer_ModeStyle::IsInMode(); }

bool kxPlayer_2_XEQ::TakesAttributeDamage(int32_t kind, const kxFlagSet128& attributes) const {
  return ultimateActive == 0 && kxPlayer_ModeStyle::TakesAttributeDamage(kind, attributes);
}

float kxPlayer_2_XEQ::GetAttributeDamageRate(int32_t bit, int32_t index) const {
  return ultimateActive != 0 ? 1.0f : kxPlayer_ModeStyle::GetAttributeDamageRate(bit, index);
}

void kxPlayer_2_XEQ::OnAfterHitEffects(const kxDamageInfo& hit) {
  if (ultimateActive == 0) kxPlayer_ModeStyle::OnAfterHitEffects(hit);
}

// ---- Factories ----

kxPlAct_SpecialMove* kxPlayer_2_XEQ::CreateSpecialMove(zokxString kind, const char* name, int32_t priority) {
  kxPlayerActionManager* m = &GetActionManager();
  if (kind == "2xeq_spm01") return kxNew<kxPlAct_2_XEQ_SPM01>(this, m, name, priority);
  if (kind == "2xeq_spm03") return kxNew<kxPlAct_2_XEQ_SPM03>(this, m, name, priority);
  if (kind == "2xeq_spm04") return kxNew<kxPlAct_2_XEQ_SPM04>(this, m, name, priority);
  if (kind == "2xeq_highJump") return kxNew<kxPlAct_2_XEQ_SPMHighJump>(this, m, name, priority);
  return kxPlayer_ModeStyle::CreateSpecialMove(kind, name, priority);
}

kxPlAct_SpecialMove* kxPlayer_2_XEQ::CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                                        int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxPlayer_ModeStyle::CreateSpmDecorator(key, inner, name, priority)) return made;
  kxPlayerActionManager* m = &GetActionManager();
  if (key == "2xeq_executability") return kxNew<kxPlAct_2_XEQ_SPMD_Executability>(inner, this, m, name, priority);
  if (key == "2xeq_hitDerived") return kxNew<kxPlAct_2_XEQ_SPMD_HitDerived>(inner, this, m, name, priority);
  return nullptr;
}

// ---- Computer ----

float kxPlayer_2_XEQ::GetNearestEnemyDistance() const {
  const kxPlayer* enemy = GetEnemy();
  if (enemy == nullptr) return 99999.0f;
  const zokxVector3& a = GetPositionRef();
  const zokxVector3& b = enemy->GetPositionRef();
  const zokxVector3& up = GetUp();
  const zokxVector3 d(b.x - a.x, b.y - a.y, b.z - a.z);
  const float along = d.x * up.x + d.y * up.y + d.z * up.z;
  const zokxVector3 flat(d.x - up.x * along, d.y - up.y * along, d.z - up.z * along);
  return flat.Length();
}

void kxPlayer_2_XEQ::EvalCpuCondition(zokxVector<uint32_t>* keys) const {
  if (keys == nullptr) return;
  static const kxHashedName jumpAtk("SELF_ACT_JUMP_ATK"), enAttack("EN_ACT_ATTACK"), enRunFront("EN_ACT_RUN_FRONT"),
      enDmg("EN_ACT_DMG_ON"), enAirDmg("EN_ACT_AIRDMG_ON"), selfDmg("SELF_ACT_DMG"), selfJump("SELF_ACT_JUMP_NOW"),
      land("SELF_LAND"), landFree("SELF_LAND_FREE"), spOn("SPMODE_ON"), spOff("SPMODE_OFF"), lightOn("LIGHT_MODE_ON"),
      lightOff("LIGHT_MODE_OFF"), brightOn("BRIGHT_MODE_ON"), brightOff("BRIGHT_MODE_OFF"), flyOn("FLYING_ON"),
      flyOff("FLYING_OFF");
  const float distance = GetNearestEnemyDistance();
  if (distance >= 180.0f && distance <= 300.0f) keys->push_back(jumpAtk.hash);
  if (const kxPlayer* enemy = GetEnemy()) {
    const kxPlayerActionManager& em = enemy->GetActionManager();
    const int32_t id = em.GetCurrentId();
    const int32_t anm = enemy->GetModel() != nullptr ? enemy->GetCurrentAnmId() : 1;
    if (IsKindOf<kxPlAct_Attack>(em.GetCurrentAction()) != nullptr) keys->push_back(enAttack.hash);
    if (id == 5 || (id == kPlActRun && anm == 72)) keys->push_back(enRunFront.hash);
    if (id == 16 || id == 22) keys->push_back(enDmg.hash);
    if (id == 17 || id == 26) keys->push_back(enAirDmg.hash);
  }
  const kxPlayerActionManager& m = GetActionManager();
  if (IsKindOf<kxPlAct_Damage>(m.GetCurrentAction()) != nullptr) keys->push_back(selfDmg.hash);
  if (m.GetCurrentId() == 9) keys->push_back(selfJump.hash);
  keys->push_back(GetGroundState() != kInAir ? land.hash : landFree.hash);
  keys->push_back(ultimateActive != 0 ? spOn.hash : spOff.hash);
  const int32_t mode = GetModeState();
  keys->push_back(mode == 1 ? lightOn.hash : lightOff.hash);
  keys->push_back(mode == 2 ? brightOn.hash : brightOff.hash);
  keys->push_back(flying != 0 ? flyOn.hash : flyOff.hash);
}
