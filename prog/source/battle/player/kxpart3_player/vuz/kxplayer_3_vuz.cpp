#include "battle/player/kxpart3_player/vuz/kxplayer_3_vuz.h"

#include <cmath>

#include "battle/duelmanager/kxduelinput.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_attack_h.h"
#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_attack_l.h"
#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_attack_m.h"
#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_axismove.h"
#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_backstepdash.h"
#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_battleend.h"
#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_flyingnut.h"
#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_flyingnut_crouch.h"
#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_flyingrun.h"
#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_flyingstepdash.h"
#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_frontstepdash.h"
#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_hover.h"
#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_jmp.h"
#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_normalattack.h"
#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_nut_crouch.h"
#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_spm01.h"
#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_spm01_cpu.h"
#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_spmd_executability.h"
#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_spmd_triggerkey.h"
#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_spmhighjump.h"
#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_styleoff.h"
#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_supportentry.h"
#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_supportleave.h"
#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_unableattackair.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_attack.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_down.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_downland.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_fall.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_nut.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_run.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/kxplayer/kxplayerinput.h"
#include "battle/player/kxplayer/kxplayermotionsupport.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillactorservices.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "battle/ui/player/kxuibattlehud.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/param/kxmotionevent.h"
#include "cmn/kxgame.h"
#include "kxeventmanager.h"
#include "kxkernelmemory.h"
#include "mode/story/kxduelsettingparam.h"
#include "zokxsystem.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_3_VUZ, "kxPlayer_3_VUZ", kxPlayer);

// Forward, side, up.
const zokxVector3 kxPlayer_3_VUZ::bulletOffsets[kxPlayer_3_VUZ::kBulletCount] = {
    {-80.0f, 50.0f, 200.0f},   {-80.0f, -50.0f, 200.0f}, {-80.0f, 100.0f, 150.0f},
    {-80.0f, -100.0f, 150.0f}, {-80.0f, 50.0f, 100.0f},  {-80.0f, -50.0f, 100.0f},
};

// Guard, guard hits, provoke, just and stylish guard, landing, throw, jump
// and its preparation.
const int32_t kxPlayer_3_VUZ::flightDisabledActions[10] = {133, 134, 135, 144, 136, 137, 12, 127, 9, 10};

namespace {

constexpr const char* kVuzAura = "AURA";
constexpr const char* kVuzAuraCoord = "T0_01";
constexpr const char* kVuzAuraSubCoord = "t0";
constexpr float kVuzGaugeEpsilon = 1.1920929e-07f;
constexpr int32_t kVuzNutPriority = 1, kVuzRunPriority = 2;
constexpr int32_t kVuzFlightRequestKind = 14;
constexpr int32_t kVuzStyleOffKind = 15;
constexpr int32_t kVuzFallAnm = 110;
constexpr int32_t kVuzFallHudAction = 13;
constexpr int32_t kVuzLandingEvent = 9;
constexpr int32_t kVuzLeverDown = 2;
constexpr float kVuzBrakeDamping = 0.35f;
// The bullets' sounds: the charge is done, the bullets appear.
constexpr int32_t kVuzBulletReadySound = 4298, kVuzBulletSpawnSound = 4281;
// The charge buttons in the order they are looked for.
constexpr int32_t kVuzChargeButtons[] = {7, 6, 5, 9};
// Status conditions that stop a charge.
constexpr int32_t kVuzChargeBlockers[] = {5, 12, 28, 48};

int32_t VuzFrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr && system->GetFrameRate() > 0 ? static_cast<int32_t>(system->GetFrameRate()) : 30;
}

// A fired bullet counts for the action that fired it: its id and frames,
// the special move's button or the normal attack's posture, its start
// frame, the fighter's latest hit words and the duel frame.
void StampFiringAction(kxGameObjectSkill* bullet, const kxPlayer& fighter) {
  const kxPlayerActionManager& m = fighter.GetActionManager();
  kxPlayerActionCommand* action = m.GetCurrentAction();
  bullet->creatorActionId = m.GetCurrentId();
  bullet->creatorActionFrame = m.GetClockFrames();
  bullet->contextC = action != nullptr ? action->GetStartFrame() : -1;
  bullet->hasValueA = bullet->hasValueD = 0;
  if (const kxPlAct_SpecialMove* move = IsKindOf<kxPlAct_SpecialMove>(action)) {
    bullet->hasValueA = 1;
    bullet->contextA = move->GetButton();
  } else if (const kxPlAct_Attack* attack = IsKindOf<kxPlAct_Attack>(action)) {
    bullet->hasValueD = 1;
    bullet->contextD = attack->GetAirState();
  }
  bullet->contextE = fighter.attackHitLanded[0];
  bullet->contextF = fighter.attackHitLanded[1];
  bullet->creationStamp = kxGame::GetDuelFrame();
}

kxGameObjectSkill* FindVuzBullet(int32_t id) {
  if (id < 0) return nullptr;
  const kxSkillObjectManager* objects = kxGame::Get().owned.skillObjectManager;
  return objects != nullptr ? objects->FindSkill(static_cast<uint32_t>(id)) : nullptr;
}

}  // namespace

kxPlayer_3_VUZ::kxPlayer_3_VUZ(kxCharacterManager& manager) : kxPlayer(manager) {
  // Medium, heavy, the fifth special move heavy, the first super (the third
  // in flight).
  SetEasyBeatStep(0, 50, 6, 0);
  SetEasyBeatStep(1, 51, 7, 0);
  SetEasyBeatStep(2, 71, 7, 0);
  SetEasyBeatStep(3, 114, 7, 0);
}

kxPlayer_3_VUZ::~kxPlayer_3_VUZ() = default;

// ---- Flight ----

void kxPlayer_3_VUZ::PlayFlightEffect(int32_t effectId) {
  kxCharacterEffect* effects = GetEffects();
  if (effects == nullptr || GetModel() == nullptr || GetModel()->visible == 0) return;
  kxEffectRequest request;
  request.SetCoord(kVuzAuraSubCoord);
  request.SetScale(auraScale);
  effects->Play(effectId, "DEF", request);
}

void kxPlayer_3_VUZ::FlyingStart(bool withEffect) {
  if (flying != 0) return;
  flying = 1;
  AddAction<kxPlAct_3_VUZ_FlyingNut>(kPlActNut, "Nut", kVuzNutPriority);
  AddAction<kxPlAct_3_VUZ_FlyingNut_Crouch>(kPlActNutCrouch, "Nut_Crouch", kVuzNutPriority);
  AddAction<kxPlAct_3_VUZ_FlyingRun>(kPlActRun, "Run", kVuzRunPriority);
  for (int32_t id : flightDisabledActions) GetActionManager().SetEnabled(id, 0);
  SetGroundState(kInAir);
  if (!withEffect) return;
  if (kxCharacterEffect* effects = GetEffects()) {
    static const kxEffectGroupEntry kAuraRecord[] = {{kAuraEffect, kVuzAuraCoord, kVuzAuraSubCoord}};
    effects->StopGroup(kVuzAura, 0);
    effects->PlayGroupList(kVuzAura, kAuraRecord, 1);
    effects->SetGroupScale(kVuzAura, auraScale);
  }
  PlayFlightEffect(kFlightStartEffect);
}

void kxPlayer_3_VUZ::FlyingEnd(bool withEffect) {
  if (flying == 0) return;
  if (withEffect) PlayFlightEffect(kFlightEndEffect);
  if (kxCharacterEffect* effects = GetEffects()) effects->StopGroup(kVuzAura, 0);
  for (int32_t id : flightDisabledActions) GetActionManager().SetEnabled(id, 1);
  AddAction<kxPlAct_Nut>(kPlActNut, "Nut", kVuzNutPriority);
  AddAction<kxPlAct_3_VUZ_Nut_Crouch>(kPlActNutCrouch, "Nut_Crouch", kVuzNutPriority);
  if (kxPlAct_Run* run = AddAction<kxPlAct_Run>(kPlActRun, "Run", kVuzRunPriority)) {
    run->frontAnm = 72;
    run->backAnm = 73;
  }
  landingAllowed = 0;
  const int32_t used = withEffect ? 1 : 0;
  airAttackFlag = used;
  airNormalMoveUsed = used;
  airSpecialMoveUsed = used;
  if (!withEffect) lastAirAttackId = 0;
  airDashCount = 0;
  flying = 0;
}

void kxPlayer_3_VUZ::ResetFlightState() {
  SetBulletBase(false, false);
  ResetBullets();
  slowFallEnabled = 0;
  fallRateLocked = 0;
  airDashCount = 0;
  hoverCount = 0;
  lastAirAttackId = 0;
  styleOffPending = 0;
  allActionsEnabled = 0;
  brakeOnLanding = 0;
}

float kxPlayer_3_VUZ::GetFlightGaugeRatio() const { return flightGauge.GetRatio(); }

bool kxPlayer_3_VUZ::IsAtLandingHeight() const { return flying != 0 && GetPositionRef().z <= flyingPushLandZ; }

bool kxPlayer_3_VUZ::GaugeFrozenByRule() const {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel == nullptr) return false;
  const kxDuelInput* setting = duel->GetDuelParam().GetPlayerParam(IsSpecialBattleId(kGaugeRuleSideId) ? 1 : 0);
  if (setting == nullptr) return false;
  for (int32_t i = 0; i < kxDuelInput::kRequests; ++i)
    if (setting->GetFighterRequests()[i].GetConditionId() == kGaugeFreezeCondition) return true;
  return false;
}

void kxPlayer_3_VUZ::StepFlightGauge() {
  if (GaugeFrozenByRule()) return;
  kxPlayerActionManager& m = GetActionManager();
  if (flying == 0) {
    // The gauge refills only while crouching on foot.
    if (m.IsCurrentActionSet()) flightGauge.AddClamped(flyingGaugeIncStep);
    return;
  }
  if (kxBattleDirectionManager::IsDirecting(-1) || IsInHitStop()) return;
  flightGauge.AddClamped(flyingGaugeDecStep);
  if (std::fabs(flightGauge.GetValue()) > kVuzGaugeEpsilon || m.GetCurrentId() == styleOffActionId) return;
  styleOffPending = 1;
  const int32_t current = m.GetCurrentId();
  if (current == kPlActNut || current == kPlActNutCrouch) TryStyleOff();
}

void kxPlayer_3_VUZ::TryStyleOff() {
  if (styleOffPending == 0 || styleOffActionId <= 0 || IsInHitStop() || IsHitStopPending() || IsTimeStopped()) return;
  ChangeAction(styleOffActionId, kVuzStyleOffKind);
  styleOffPending = 0;
}

void kxPlayer_3_VUZ::SetGravityRate(float rate) {
  gravityRate = rate;
  ResetHeight();
  GetMovement().gravity *= gravityRate;
}

void kxPlayer_3_VUZ::StepFallRate() {
  if (GetMovement().gravity == 0.0f) return;
  if (fallRateLocked != 0 || flying != 0 || !(GetMovement().verticalSpeed < 0.0f)) return;
  float rate = gravityRateLeverNeutral;
  if (slowFallEnabled != 0 && GetInput().GetDirection() == kVuzLeverDown) {
    rate = gravityRateLeverDown;
    GetMovement().forwardSpeed = 0.0f;
    RestartFriction();
    ResetMotionOffsets();
    if (GetCurrentAnmId() != kVuzFallAnm) StartAnm(kVuzFallAnm);
    kxUiBattleHud::NotifyActionDone(this, GetSide(), kVuzFallHudAction);
  }
  if (rate != gravityRate) SetGravityRate(rate);
}

// ---- Bullets ----

zokxVector3 kxPlayer_3_VUZ::BulletPoint(const zokxVector3& offset) const {
  zokxVector3 forward = GetFacingShown();
  forward.z = 0.0f;
  const float length = std::sqrt(forward.x * forward.x + forward.y * forward.y);
  forward = length > 0.0f ? zokxVector3(forward.x / length, forward.y / length, 0.0f) : zokxVector3(1.0f, 0.0f, 0.0f);
  // Up × forward: the fighter's left; a mirrored fighter's right.
  zokxVector3 side(-forward.y, forward.x, 0.0f);
  if (IsMirrored()) side = zokxVector3(-side.x, -side.y, 0.0f);
  const zokxVector3& base = GetPositionRef();
  return zokxVector3(base.x + forward.x * offset.x + side.x * offset.y,
                     base.y + forward.y * offset.x + side.y * offset.y, base.z + offset.z + bulletBaseZ);
}

int32_t kxPlayer_3_VUZ::CountLiveBullets() const {
  int32_t n = 0;
  for (int32_t id : bulletIds) n += FindVuzBullet(id) != nullptr ? 1 : 0;
  return n;
}

void kxPlayer_3_VUZ::SetBulletBase(bool crouching, bool interpolate) {
  const int32_t frames =
      interpolate ? static_cast<int32_t>(static_cast<float>(VuzFrameRate()) * spm01InterpFrame / 30.0f) : 0;
  bulletInterpFrames = frames;
  bulletInterpLeft = frames;
  bulletBaseZ = crouching ? spm01BaseZCrouching : spm01BaseZStanding;
}

void kxPlayer_3_VUZ::ResetBullets() {
  for (int32_t& id : bulletIds) id = -1;
  bulletInterpLeft = 0;
  bulletInterpFrames = 0;
  spm01Button = 0;
  spm01ChargeTimer = 0.0f;
  spm01State = 0;
}

void kxPlayer_3_VUZ::SpawnBullets() {
  bulletInterpLeft = 0;
  bulletInterpFrames = 0;
  const int32_t skillId = LookupNamedId(GetSkillTable(), kBulletSkillSlot);
  const zokxVector3 direction = GetFacingShown();
  for (int32_t i = 0; i < kBulletCount; ++i)
    bulletIds[i] = skillId >= 0 ? EntrySkillAt(skillId, BulletPoint(bulletOffsets[i]), &direction, nullptr) : -1;
  spm01State = 2;
  PlaySoundAt(kVuzBulletReadySound, &GetPositionRef());
  PlaySoundAt(kVuzBulletSpawnSound, &GetPositionRef());
}

void kxPlayer_3_VUZ::PlaceBullets() {
  for (int32_t i = 0; i < kBulletCount; ++i) {
    kxGameObjectSkill* bullet = FindVuzBullet(bulletIds[i]);
    if (bullet == nullptr) continue;
    const zokxVector3 target = BulletPoint(bulletOffsets[i]);
    zokxVector3 at = target;
    if (bulletInterpLeft > 0 && bulletInterpFrames > 0) {
      float t = static_cast<float>(bulletInterpLeft) / static_cast<float>(bulletInterpFrames);
      t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
      const zokxVector3& now = bullet->GetPositionRef();
      at = zokxVector3(t * target.x + (1.0f - t) * now.x, t * target.y + (1.0f - t) * now.y,
                       t * target.z + (1.0f - t) * now.z);
    }
    bullet->SetPosition(at);
    // Turned the way the fighter faces.
    if (kxSkillActorServices* services = bullet->GetServices()) services->OrientToDirection(GetFacingTarget());
  }
}

bool kxPlayer_3_VUZ::FireRequest() {
  if (!GetActionManager().RequestActionEx(spm01FireActionId, spm01Button, false, true, 0, -1)) return false;
  bulletInterpLeft = 0;
  bulletInterpFrames = 0;
  bulletBaseZ = spm01BaseZStanding;
  spm01State = 4;
  bulletInterpLeft = 0;
  PlaceBullets();
  return true;
}

void kxPlayer_3_VUZ::FireBullets(int32_t argument) {
  if (argument == 0 && spm01State != 4) return;
  for (int32_t id : bulletIds)
    if (kxGameObjectSkill* bullet = FindVuzBullet(id)) {
      StampFiringAction(bullet, *this);
      bullet->FireEvent(0);
    }
  ResetBullets();
}

void kxPlayer_3_VUZ::RemoveBullets() {
  bool any = false;
  for (int32_t id : bulletIds)
    if (kxGameObjectSkill* bullet = FindVuzBullet(id)) {
      bullet->FireEvent(1);
      any = true;
    }
  if (any) PlaySoundAt(kBulletVanishSound, &GetPositionRef());
  ResetBullets();
}

bool kxPlayer_3_VUZ::ChargeAllowed() const {
  if (allActionsEnabled == 0) return false;
  const kxPlayerActionManager& m = GetActionManager();
  const int32_t current = m.GetCurrentId();
  if (current == 144 || current == spm01FireActionId || current == 124 || current == 127) return false;
  if (current >= 114 && current <= 123) return false;
  if (IsKindOf<kxPlAct_SpecialMove>(m.GetCurrentAction()) != nullptr) return false;
  const int32_t previous = m.GetPrevious().id;
  if ((previous >= 52 && previous <= 111) || (previous >= 114 && previous <= 124)) return false;
  if (kxBattleDirectionManager::IsDirecting(-1)) return false;
  for (int32_t condition : kVuzChargeBlockers)
    if (GetHealthConditionCount(condition) != 0) return false;
  return true;
}

bool kxPlayer_3_VUZ::ChargeContinue() const {
  const int32_t current = GetActionManager().GetCurrentId();
  if (current == 18 || current == 38 || current == 126 || current == 127) return false;
  for (int32_t condition : kVuzChargeBlockers)
    if (GetHealthConditionCount(condition) != 0) return false;
  return true;
}

void kxPlayer_3_VUZ::StepBullets() {
  const bool cpu = GetCpu() != nullptr;
  kxPlayerInput& input = GetInput();
  switch (spm01State) {
    case 0: {
      if (cpu || !ChargeAllowed() || !TestKeyedCommand(kTriggerKeyHash)) return;
      int32_t held = 0;
      // On the command's own frame the button is pressed, not yet held.
      for (int32_t button : kVuzChargeButtons)
        if (held == 0 && (input.TestButton(button) || input.TestButtonAt(button, 0, false))) held = button;
      if (held == 0) return;
      const kxInputCommand* command = FindKeyedCommand(kTriggerKeyHash);
      spm01Button = held;
      (void)command;
      spm01ChargeTimer = static_cast<float>(spm01HoldFrames);
      spm01State = 1;
      return;
    }
    case 1:
      if (!cpu && ChargeContinue() && input.TestButton(spm01Button)) {
        spm01ChargeTimer -= GetSpeedRate();
        if (spm01ChargeTimer <= 0.0f) SpawnBullets();
      } else {
        ResetBullets();
      }
      return;
    case 2:
      if (cpu) return;
      if (!ChargeContinue()) {
        RemoveBullets();
        return;
      }
      PlaceBullets();
      if (FindKeyedCommand(kTriggerKeyHash) != nullptr && !input.TestButton(spm01Button) && !FireRequest())
        spm01State = 3;
      return;
    case 3: FireRequest(); return;
    default: return;
  }
}

// ---- Motion commands ----

void kxPlayer_3_VUZ::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  kxPlayer::ExecMotionCommand(event, next);
  if (event == nullptr) return;
  const kxmotion::Field name(event->text);
  if (name.Is("RESET_VELOCITY_DIRC")) {
    ResetMove();
    SetSubDirection(GetFacingTarget());
  } else if (name.Is("FLYING_PARAM")) {
    const int32_t values[4] = {event->a0, event->a1, event->a2, event->a3};
    for (int32_t i = 0; i < 4; ++i) flyingParam[i] = static_cast<float>(values[i]);
  } else if (name.Is("FLYING_START")) {
    FlyingStart(true);
  } else if (name.Is("FLYING_END")) {
    FlyingEnd(true);
  } else if (name.Is("BULLET_FIRE")) {
    FireBullets(event->a0);
  } else if (name.Is("RESET_JUMP_NORMAL_ATKFLG")) {
    airAttackFlag = 0;
  } else if (name.Is("RESET_JUMP_NMM_ATKFLG")) {
    airNormalMoveUsed = 0;
  } else if (name.Is("BRAKE_LAND_ON")) {
    brakeOnLanding = 1;
  } else if (name.Is("BRAKE_LAND_OFF")) {
    brakeOnLanding = 0;
  } else if (name.Is("RISE_START")) {
    landingAllowed = 0;
    dashFacing = GetFacing();
    rising = 1;
  } else if (name.Is("RISE_END")) {
    rising = 0;
  } else if (name.Is("STAND_OUT_EFFECT")) {
    if (kxCharacterEffect* effects = GetEffects()) {
      kxEffectRequest request;
      request.SetCoord("3vek01 spine");
      request.SetPattern(10);
      if (event->value > 0.0f) request.SetScale(zokxVector3(event->value, event->value, event->value));
      effects->Play(52, "DEF", request);
    }
  }
}

void kxPlayer_3_VUZ::GetConditionFlags(uint32_t* flags) const {
  kxPlayer::GetConditionFlags(flags);
  if (flags != nullptr && flying != 0) *flags |= 0x100u;
}

// ---- Set-up and resets ----

void kxPlayer_3_VUZ::SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                                 const kxDuelInput* sideSetting, bool isSupport) {
  kxPlayer::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupport);
  const kxConstParamTable& constants = GetConstParam();
  constants.Find("flyingGaugeIncStep", flyingGaugeIncStep);
  constants.Find("flyingGaugeDecStep", flyingGaugeDecStep);
  constants.Find("gravityRate_LeverDown", gravityRateLeverDown);
  constants.Find("gravityRate_LeverNeutral", gravityRateLeverNeutral);
  constants.Find("spm01BaseZ_Standing", spm01BaseZStanding);
  constants.Find("spm01BaseZ_Crouching", spm01BaseZCrouching);
  constants.Find("spm01InterpFrame", spm01InterpFrame);
  constants.Find("hoverLimit", hoverLimit);
  constants.Find("flyingPushLandZ", flyingPushLandZ);
  float scale = 1.0f;
  constants.Find("styleAuraScale", scale);
  auraScale = zokxVector3(scale, scale, scale);
  bulletBaseZ = spm01BaseZStanding;
  if (kxCharacterEffect* effects = GetEffects()) {
    effects->AddGroup(kVuzAura);
    effects->AddToGroup(kVuzAuraCoord, kVuzAura);
  }
}

void kxPlayer_3_VUZ::ResetMoveState() {
  kxPlayer::ResetMoveState();
  ResetFlightState();
  gravityRate = 1.0f;
  FlyingEnd(false);
}

void kxPlayer_3_VUZ::ResetStatusForRound() {
  kxPlayer::ResetStatusForRound();
  flightGauge.SetClamped(100.0f);
  FlyingEnd(false);
  const int32_t enabled = allActionsEnabled, brake = brakeOnLanding;
  ResetFlightState();
  allActionsEnabled = enabled;
  brakeOnLanding = brake;
  gravityRate = 1.0f;
}

void kxPlayer_3_VUZ::Interrupt() {
  kxPlayer::Interrupt();
  FlyingEnd(false);
}

// ---- Per-frame steps ----

void kxPlayer_3_VUZ::CtrlGauge() {
  kxPlayer::CtrlGauge();
  StepFlightGauge();
}

void kxPlayer_3_VUZ::Ctrl() {
  if (kxGame::IsEvenDuelFrame() && flying != 0) GetMovement().verticalImpulse = 0.0f;
  kxPlayer::Ctrl();
  PlaceBullets();
  if (kxGame::IsEvenDuelFrame() && spm01State == 5 &&
      GetActionManager().RequestActionNow(spm01FireActionId, kVuzStyleOffKind)) {
    bulletInterpLeft = 0;
    bulletInterpFrames = 0;
    bulletBaseZ = spm01BaseZStanding;
    spm01State = 4;
    PlaceBullets();
  }
}

void kxPlayer_3_VUZ::PreCtrlAnmAndMove0() {
  kxPlayer::PreCtrlAnmAndMove0();
  if (brakeOnLanding != 0 && (flying != 0 || GetGroundState() == kInAir)) SetFrictionOverride(kVuzBrakeDamping);
  if (flying == 0) return;
  if (kxCharacterEffect* effects = GetEffects()) {
    if (GetModel() != nullptr && GetModel()->visible != 0)
      effects->ShowGroup(kVuzAura);
    else
      effects->HideGroup(kVuzAura);
  }
}

void kxPlayer_3_VUZ::AfterCharacterCollisionA() {
  PushHeap();
  if (kxGame::IsOddDuelFrame() && flying != 0 && rising == 0) GetMovement().verticalSpeed = 0.0f;
  PopHeap();
  kxPlayer::AfterCharacterCollisionA();
}

void kxPlayer_3_VUZ::UpdatePosition() {
  kxPlayer::UpdatePosition();
  if (flying == 0) return;
  const zokxVector3 p = GetPositionRef();
  if (p.z > kHeightCap) SetPosition(zokxVector3(p.x, p.y, kHeightCap));
}

void kxPlayer_3_VUZ::CtrlMove() {
  kxPlayer::CtrlMove();
  if (bulletInterpLeft > 0) --bulletInterpLeft;
}

void kxPlayer_3_VUZ::CtrlComboWeightStep() {
  TryStyleOff();
  kxPlayer::CtrlComboWeightStep();
}

// ---- Requests and actions ----

void kxPlayer_3_VUZ::OnActionRequested(const kxPlayerActionRequest& pending) {
  kxPlayer::OnActionRequested(pending);
  kxPlayerActionManager& m = GetActionManager();
  if (flying != 0 && pending.id == kPlActFall) {
    ChangeAction(kPlActNut, 0);
    return;
  }
  if (IsKindOf<kxPlAct_Attack>(m.GetAction(pending.id)) != nullptr) slowFallEnabled = 0;
}

int32_t kxPlayer_3_VUZ::GetEasyBeatActionAt(int32_t step) const {
  if (step == 3) return flying != 0 ? 116 : 114;
  int32_t id = 0;
  GetEasyBeatStepAt(step, &id, nullptr, nullptr);
  return id;
}

void kxPlayer_3_VUZ::GetEasyBeatStep(int32_t* actionId, int32_t* kind, int32_t* argument) const {
  kxPlayer::GetEasyBeatStep(actionId, kind, argument);
  if (GetEasyBeatIndex() == 3 && actionId != nullptr) *actionId = GetEasyBeatActionAt(3);
}

void kxPlayer_3_VUZ::SetActionsEnabled(int32_t flag) {
  kxPlayer::SetActionsEnabled(flag);
  allActionsEnabled = flag;
  // The ground actions stay off for as long as the flight lasts.
  if (flying != 0)
    for (int32_t id : flightDisabledActions) GetActionManager().SetEnabled(id, 0);
}

void kxPlayer_3_VUZ::NotifyMotionEvent(int32_t kind, int32_t argument) {
  kxPlayer::NotifyMotionEvent(kind, argument);
  if (kind != kVuzLandingEvent) return;
  hoverCount = 0;
  lastAirAttackId = 0;
  slowFallEnabled = 0;
}

zokxVector3* kxPlayer_3_VUZ::GetGroundPosition(zokxVector3* out, int32_t kind) {
  if (flying == 0 || out == nullptr) return kxPlayer::GetGroundPosition(out, kind);
  *out = GetPositionRef();
  return out;
}

void kxPlayer_3_VUZ::RegisterDefaultMoveActions() {
  AddAction<kxPlAct_Nut>(kPlActNut, "Nut", 1);
  if (kxPlAct_Run* run = AddAction<kxPlAct_Run>(kPlActRun, "Run", 2)) {
    run->frontAnm = 72;
    run->backAnm = 73;
  }
  AddAction<kxPlAct_3_VUZ_AxisMove>(7, "AxisMove", 2);
  AddAction<kxPlAct_Fall>(kPlActFall, "Fall", 1);
  AddAction<kxPlAct_Dmg_Down>(20, "Dmg_Down", 7);
  AddAction<kxPlAct_Dmg_DownLand>(19, "Dmg_DownLand", 7);
}

void kxPlayer_3_VUZ::NoteAirAction(int32_t id) {
  if (flying != 0) {
    airAttackFlag = 0;
    airNormalMoveUsed = 0;
    airSpecialMoveUsed = 0;
    return;
  }
  if (IsKindOf<kxPlAct_3_VUZ_NormalAttack>(GetActionManager().GetAction(id)) != nullptr) {
    if (GetGroundState() == kInAir) lastAirAttackId = id;
    airAttackFlag = 0;
    return;
  }
  kxPlayer::NoteAirAction(id);
}

void kxPlayer_3_VUZ::RegisterActions(kxPlayer* opponent) {
  kxPlayer::RegisterActions(opponent);
  AddAction<kxPlAct_3_VUZ_Nut_Crouch>(kPlActNutCrouch, "Nut_Crouch", 1);
  AddAction<kxPlAct_3_VUZ_FrontStepDash>(5, "FrontStepDash", 3);
  AddAction<kxPlAct_3_VUZ_BackStepDash>(6, "BackStepDash", 3);
  AddAction<kxPlAct_3_VUZ_Attack_L>(49, "Attack_L", 6);
  AddAction<kxPlAct_3_VUZ_Attack_M>(50, "Attack_M", 6);
  AddAction<kxPlAct_3_VUZ_Attack_H>(51, "Attack_H", 6);
  AddAction<kxPlAct_3_VUZ_UnableAttackAir>(150, "UnableAttackAir", 6);
  AddAction<kxPlAct_3_VUZ_Jmp>(9, "Jmp", 5);
  AddAction<kxPlAct_3_VUZ_AxisMove>(7, "AxisMove", 3);
  AddAction<kxPlAct_3_VUZ_BattleEnd>(147, "BattleEnd", 8);
  if (IsSupportFighter()) {
    AddAction<kxPlAct_3_VUZ_SupportEntry>(157, "SupportEntry", 6);
    AddAction<kxPlAct_3_VUZ_SupportLeave>(160, "SupportLeave", 6);
  }
}

void kxPlayer_3_VUZ::OnEvent(const kxEventRecord* event) {
  kxPlayer::OnEvent(event);
  if (event == nullptr || event->argCount <= 0 || static_cast<int32_t>(event->args[0].value) != GetSide()) return;
  static const uint32_t kStopped = kxEventNameHash("BeginTimeStopped");
  static const uint32_t kSkipped = kxEventNameHash("BeginTimeSkipped");
  if (event->nameHash == kStopped)
    ResetBullets();
  else if (event->nameHash == kSkipped && (spm01State == 2 || spm01State == 3))
    spm01State = 5;
}

bool kxPlayer_3_VUZ::TryStylishGuard(const kxDamageInfo& hit, int32_t* value) {
  if (flying != 0) return false;
  return kxPlayer::TryStylishGuard(hit, value);
}

int32_t kxPlayer_3_VUZ::DecideAction() {
  const int32_t decided = kxPlayer::DecideAction();
  StepBullets();
  if (decided == 0 && flying != 0) {
    const kxPlayerInput& input = GetInput();
    kxPlayerActionManager& m = GetActionManager();
    if ((input.IsLowDirection() || input.IsHighDirection()) && m.GetCurrentId() != kPlActRun && !m.IsCurrentActionSet())
      m.RequestActionNow(kPlActRun, kVuzFlightRequestKind);
  }
  StepFallRate();
  return decided;
}

int32_t kxPlayer_3_VUZ::IsOnGround() const { return flying != 0 ? 1 : kxPlayer::IsOnGround(); }

bool kxPlayer_3_VUZ::IsMirrored() const {
  if (flying != 0 || GetGroundState() != kInAir) return GetFacing() == 0;
  return kxPlayer::IsMirrored();
}

void kxPlayer_3_VUZ::ApplyAttackResult(kxDamageInfo& hit) {
  kxPlayer::ApplyAttackResult(hit);
  const kxDamageParamRow* row = GetDamageParam(hit.damageId);
  if (row == nullptr || GetDamageReactionAction(row->reactionKind, hit.attributes, hit.downHit) == 0) return;
  if (spm01State != 0) RemoveBullets();
  FlyingEnd(true);
  fallRateLocked = 1;
}

// ---- Factories ----

kxPlAct_SpecialMove* kxPlayer_3_VUZ::CreateSpecialMove(zokxString kind, const char* name, int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxPlayer::CreateSpecialMove(kind, name, priority)) return made;
  kxPlayerActionManager* m = &GetActionManager();
  if (kind == "3vuz_spm01") return kxNew<kxPlAct_3_VUZ_SPM01>(this, m, name, priority);
  if (kind == "3vuz_spm01_cpu") return kxNew<kxPlAct_3_VUZ_SPM01_CPU>(this, m, name, priority);
  if (kind == "3vuz_hover") return kxNew<kxPlAct_3_VUZ_Hover>(this, m, name, priority);
  if (kind == "3vuz_flyingStepDash") return kxNew<kxPlAct_3_VUZ_FlyingStepDash>(this, m, name, priority);
  if (kind == "3vuz_styleOff") return kxNew<kxPlAct_3_VUZ_StyleOff>(this, m, name, priority);
  if (kind == "3vuz_highJump") return kxNew<kxPlAct_3_VUZ_SPMHighJump>(this, m, name, priority);
  return nullptr;
}

kxPlAct_SpecialMove* kxPlayer_3_VUZ::CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                                        int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxPlayer::CreateSpmDecorator(key, inner, name, priority)) return made;
  kxPlayerActionManager* m = &GetActionManager();
  if (key == "3vuz_modeExecutability") return kxNew<kxPlAct_3_VUZ_SPMD_Executability>(inner, this, m, name, priority);
  if (key == "3vuz_triggerKey") return kxNew<kxPlAct_3_VUZ_SPMD_TriggerKey>(inner, this, m, name, priority);
  return nullptr;
}

// ---- Computer ----

void kxPlayer_3_VUZ::EvalCpuCondition(zokxVector<uint32_t>* keys) const {
  if (keys == nullptr) return;
  static const kxHashedName notNone("FLY_PWR_NOT_NONE"), none("FLY_PWR_NONE"), max("FLY_PWR_MAX"),
      notMax("FLY_PWR_NOT_MAX"), wait("SPM01_BULLET_WAIT"), on("FLY_MODE_ON"), off("FLY_MODE_OFF");
  static const kxHashedName over[4] = {kxHashedName("FLY_PWR_OVER_20"), kxHashedName("FLY_PWR_OVER_40"),
                                       kxHashedName("FLY_PWR_OVER_60"), kxHashedName("FLY_PWR_OVER_80")};
  static const kxHashedName under[4] = {kxHashedName("FLY_PWR_UNDER_20"), kxHashedName("FLY_PWR_UNDER_40"),
                                        kxHashedName("FLY_PWR_UNDER_60"), kxHashedName("FLY_PWR_UNDER_80")};
  const float r = GetFlightGaugeRatio();
  keys->push_back(r > 0.0f ? notNone.hash : none.hash);
  keys->push_back(r >= 1.0f ? max.hash : notMax.hash);
  const float steps[4] = {0.2f, 0.4f, 0.6f, 0.8f};
  for (int32_t i = 0; i < 4; ++i)
    if (r >= steps[i]) keys->push_back(over[i].hash);
  for (int32_t i = 0; i < 4; ++i)
    if (r <= steps[i]) keys->push_back(under[i].hash);
  if (spm01State == 2) keys->push_back(wait.hash);
  keys->push_back(flying != 0 ? on.hash : off.hash);
}
