#include "battle/player/kxpart5_player/quy/kxplayer_h_hhh.h"

#include <cmath>
#include <cstring>
#include <string>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxgameobjattachset.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxpart5_player/quy/actioncommand/kxplact_h_hhh.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/kxplayer/action/kxactioncomboweight.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxcpuplayer.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/kxplayer/kxplayermotionsupport.h"
#include "battle/player/param/kxmotionevent.h"
#include "cmn/kxanmmirror.h"
#include "cmn/kxgame.h"
#include "cmn/kxhealthrequest.h"
#include "effects/zokxparticlerootmanager.h"
#include "kxeventmanager.h"
#include "kxkernelmemory.h"
#include "zokxsystem.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_H_HHH, "kxPlayer_H_HHH", kxPlayer);

const char* const kxPlayer_H_HHH::kEffectNames[kEffectCount] = {
    "INVISBLE_T0", "INVISBLE_NECK", "INVISBLE_UPPERARM_L", "INVISBLE_UPPERARM_R", "INVISBLE_KNEE_L", "INVISBLE_KNEE_R"};
const char* const kxPlayer_H_HHH::kEffectCoords[kEffectCount] = {"t0",         "neck",   "l upperarm",
                                                                 "r upperarm", "l knee", "r knee"};

namespace {
namespace quyrule {

constexpr const char* kStyleBody = "5quy02";
constexpr const char* kNormalParts = "5quy01t0";
constexpr const char* kCamouflageParts = "5quy04t0";
constexpr const char* kPartNames[] = {"body", "face", "tongue", "upper teeth", "lower teeth", "eye_r", "eye_l"};
constexpr int32_t kActStyle = 112, kActStylishGuardNut = 137, kActProvoke = 144, kActSpm10 = 76, kActSpm17 = 83;
constexpr int32_t kActNormalMove1 = 52;
constexpr int32_t kAnmNeutral = 1;
constexpr int32_t kRequestInput = 14;
constexpr int32_t kHitEffect = 7;
constexpr int32_t kSmashFreeze = 5;
constexpr float kOpacityHidden = 0.001f;
constexpr float kOpacityEpsilon = 1.0f / 8388608.0f;  // 2^-23
// The enemy-effect and voice sounds of the motion commands.
constexpr int32_t kSoundNeedle = 4359, kSoundRazor = 4360, kSoundScissors = 4361;
constexpr int32_t kEffectNeedle = 301, kEffectRazor = 302, kEffectScissors = 303;
// Motion-event kinds the connected countdown move hears.
constexpr int32_t kEventCombo = 26, kEventHit = 24;

}  // namespace quyrule
}  // namespace

kxPlayer_H_HHH::kxPlayer_H_HHH(kxCharacterManager& manager) : kxPlayer(manager) { Construct(); }

kxPlayer_H_HHH::kxPlayer_H_HHH() { Construct(); }

void kxPlayer_H_HHH::Construct() {
  // Medium, heavy, the first normal move heavy, the first super heavy.
  SetEasyBeatStep(0, 50, 6, 0);
  SetEasyBeatStep(1, 51, 7, 0);
  SetEasyBeatStep(2, 52, 7, 0);
  SetEasyBeatStep(3, 114, 7, 0);
}

int32_t kxPlayer_H_HHH::FrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  const int32_t rate = system != nullptr ? system->GetFrameRate() : 60;
  return rate > 0 ? rate : 60;
}

kxHealthManager* kxPlayer_H_HHH::EnemyHealth() const {
  kxPlayer* enemy = GetEnemy();
  return enemy != nullptr ? enemy->GetHealthManager() : nullptr;
}

// ---- The invisible style

void kxPlayer_H_HHH::StyleOn() {
  if (styleOn != 0) return;
  opacityFrame = 0;
  styleOn = 1;
  opacityPhase = 3;
  ChangeBodyModel(quyrule::kStyleBody);
  kxCharacterEffect* fx = GetEffects();
  if (fx == nullptr) return;
  for (int32_t i = 0; i < kEffectCount; ++i) {
    if (fx->IsPlaying(kEffectNames[i])) continue;
    fx->StopByName(kEffectNames[i], 0);
    fx->PlayOnCoord(kInvisibleEffect, kEffectNames[i], kEffectCoords[i], nullptr, 1, 0, nullptr, -1);
  }
}

void kxPlayer_H_HHH::StyleOff(int32_t playCamouflageEffect, int32_t playFlash) {
  if (styleOn == 0) return;
  styleOn = 0;
  opacityFrame = 0;
  opacityPhase = -1;
  if (kxGameObjDraw* model = GetModel()) model->SetAlpha(1.0f);
  if (kxCharacterEffect* fx = GetEffects())
    for (const char* name : kEffectNames) fx->StopByName(name, 0);
  ChangeBodyModel(GetCharaCodeWithColour());
  const kxPlayer* enemy = GetEnemy();
  SetModelVariant(GetCharaId(), enemy != nullptr ? enemy->GetCharaId() : 0);
  if (playCamouflageEffect != 0) PlayCamouflageEffect(zokxVector3(0.0f, 0.0f, 0.0f));
  if (playFlash != 0) PlayReappearFlash();
}

void kxPlayer_H_HHH::ChangeBodyModel(const char* code) {
  if (code == nullptr || code[0] == '\0') return;
  // What the swap keeps: the motion-event words and the attach-set
  // switches (the animation and its frame the body load carries over).
  const kxPlayerMotionEventState events = GetMotionEventState();
  kxGameObjAttachSetBase* sets[3] = {&GetAttackShapes(), &GetBodyShapes(), &GetGuardPointShapes()};
  constexpr int32_t kMaxEntries[3] = {3, 6, 9};
  bool enabled[3][9] = {};
  for (int32_t s = 0; s < 3; ++s)
    for (int32_t i = 0; i < kMaxEntries[s] && i < sets[s]->GetCount(); ++i) enabled[s][i] = sets[s]->IsEnabled(i);
  bodySwapSoundLock = 1;
  bodySwapAttachLock = 1;
  LoadBodyModel(code, GetColour(), GetCostume(), nullptr, nullptr, nullptr, 0, 0);
  bodySwapSoundLock = 0;
  bodySwapAttachLock = 0;
  for (int32_t s = 0; s < 3; ++s)
    for (int32_t i = 0; i < kMaxEntries[s] && i < sets[s]->GetCount(); ++i)
      if (enabled[s][i]) sets[s]->Enable(i);
  GetMotionEventState() = events;
  // The new body takes the opacity the cycle and the motion events stand at
  // and is posed once on the character's floor.
  if (kxGameObjDraw* model = GetModel()) {
    model->SetAlpha(events.opacityRate);
    EvaluateModelOnFloor();
  }
}

void kxPlayer_H_HHH::PlayCamouflageEffect(const zokxVector3& offset) {
  zokxVector3 t0;
  if (GetModel() == nullptr || !GetCoordPosition(&t0, "t0")) return;
  zokxVector3 facing;
  GetForwardAxis(&facing);
  zokxVector3 forward(facing.x, facing.y, 0.0f);
  const float length = std::sqrt(forward.x * forward.x + forward.y * forward.y);
  if (length > 0.0f)
    forward = zokxVector3(forward.x / length, forward.y / length, 0.0f);
  else
    forward = facing;
  const zokxVector3 up(0.0f, 0.0f, 1.0f);
  // side = up × forward, the other way round while mirrored.
  zokxVector3 side(-forward.y, forward.x, 0.0f);
  if (GetModelFlip() != 0) side = zokxVector3(-side.x, -side.y, -side.z);
  const zokxVector3 at(t0.x + forward.x * offset.x + side.x * offset.z + up.x * offset.y,
                       t0.y + forward.y * offset.x + side.y * offset.z + up.y * offset.y,
                       t0.z + forward.z * offset.x + side.z * offset.z + up.z * offset.y);
  if (kxCharacterEffect* fx = GetEffects()) fx->PlayDirected(kCamouflageEffect, "CAMOUFLA", at, up, &facing, -1);
}

void kxPlayer_H_HHH::PlayReappearFlash() {
  kxColorFlash flash;
  flash.kind = kxColorFlash::kFadeOut;
  flash.color[0] = 0.6f;
  flash.color[1] = 0.6f;
  flash.color[2] = 1.0f;
  flash.value = 0.85f;
  flash.step = 0.06f;
  flash.max = 0.85f;
  SetColorFlash(1, flash);
}

float kxPlayer_H_HHH::GetModelOpacity() const {
  const kxGameObjDraw* model = GetModel();
  return model != nullptr ? model->GetAlpha() : 1.0f;
}

bool kxPlayer_H_HHH::IsModelShown() const { return GetModel() == nullptr || IsModelVisible() != 0; }

void kxPlayer_H_HHH::ShowPartSet(const char* shownCode, const char* hiddenCode) {
  for (const char* part : quyrule::kPartNames) {
    for (const char* suffix : {"", "_f"}) {
      HideModelPart((std::string(hiddenCode) + " " + part + suffix).c_str(), nullptr);
      ShowModelPart((std::string(shownCode) + " " + part + suffix).c_str(), nullptr);
    }
  }
}

void kxPlayer_H_HHH::StepOpacity() {
  if (opacityPhase == -1) return;
  kxCharacterEffect* fx = GetEffects();
  if (std::fabs(motionOpacity - 1.0f) >= quyrule::kOpacityEpsilon) {
    // A motion's own opacity holds the cycle; the glows hide meanwhile.
    if (fx != nullptr)
      for (const char* name : kEffectNames)
        if (fx->IsPlaying(name)) fx->Hide(name);
    return;
  }
  const int32_t k = FrameRate() / 30;
  const int32_t fadeOut = 20 * k, hidden = 28 * k, fadeIn = 32 * k, shown = 40 * k;
  float opacity = 1.0f;
  switch (opacityPhase) {
    case 0: opacity = 1.0f - static_cast<float>(opacityFrame - fadeOut) / static_cast<float>(hidden - fadeOut); break;
    case 1: opacity = quyrule::kOpacityHidden; break;
    case 2: opacity = static_cast<float>(opacityFrame - fadeIn) / static_cast<float>(shown - fadeIn); break;
    default: break;
  }
  if (opacityPhase == 0 || opacityPhase == 2) opacity = std::fmin(1.0f, std::fmax(quyrule::kOpacityHidden, opacity));
  if (kxGameObjDraw* model = GetModel()) model->SetAlpha(opacity);
  opacityFrame = (opacityFrame + 1) % (2 * FrameRate());
  if (opacityFrame == fadeOut)
    opacityPhase = 0;
  else if (opacityFrame == hidden)
    opacityPhase = 1;
  else if (opacityFrame == fadeIn)
    opacityPhase = 2;
  else if (opacityFrame == shown)
    opacityPhase = 3;
}

int32_t kxPlayer_H_HHH::OnME_OPACITY_SET(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  if (event != nullptr) motionOpacity = event->value;
  return kxPlayer::OnME_OPACITY_SET(event, next);
}

int32_t kxPlayer_H_HHH::OnME_OPACITY_RESET(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  motionOpacity = 1.0f;
  return kxPlayer::OnME_OPACITY_RESET(event, next);
}

void kxPlayer_H_HHH::ResetAttachAndAttackOrder() {
  // During the body swap only the attack shapes go; the attack order stays.
  if (bodySwapAttachLock != 0) {
    ResetAttackShapes();
    return;
  }
  kxPlayer::ResetAttachAndAttackOrder();
}

// ---- The countdown mark

void kxPlayer_H_HHH::AddMarkRequest() {
  kxHealthManager* health = EnemyHealth();
  if (health == nullptr || health->IsConditionActive(kMarkCondition)) return;
  kxHealthRequest request;
  request.conditionId = kMarkCondition;
  request.args[0] = countDownAreaRadius;
  health->Add(request);
}

void kxPlayer_H_HHH::ClearCountdown() {
  countdownActive = 0;
  countdownCount = 0;
  if (kxHealthManager* health = EnemyHealth()) {
    health->Remove(kMarkCondition);
    health->EndAll(kMarkCondition);
  }
}

void kxPlayer_H_HHH::RestoreCountdown() {
  if (countdownActive == 0) return;
  AddMarkRequest();
  countdownCount = 0;
}

void kxPlayer_H_HHH::UpdateCountdown() {
  const kxHealthManager* health = EnemyHealth();
  if (health != nullptr && health->GetRangeWatchParam() != 0.0f) {
    ++countdownCount;
    if (countdownCount == 24 || countdownCount == 48) PlaySound(kTickSound, 0);
  } else {
    countdownCount = 0;
  }
  if (static_cast<float>(countdownCount) < successTime) return;
  kxPlayer* enemy = GetEnemy();
  if (enemy == nullptr || (enemy->subspace != 0 && (enemy->IsInvincible() || !enemy->GetBodyShapes().IsEnabled(0)))) {
    ClearCountdown();
    return;
  }
  for (int32_t kind : {4, 9, 10, 8})
    if (kxBattleDirectionManager::IsDirectionKind(kind, -1)) return;
  kxDamageSpec spec;
  spec.Reset();
  kxFlagSet128 bits;
  for (int32_t bit : {2, 60, 73}) bits.Set(bit);
  spec.SetCodeDamage("ダメージふっ飛ばし", "DAMAGE_ID_SMASH", bits, countDownDamage);
  spec.reactionRateXY = countDownReactionHorizontal;
  spec.reactionRateZ = countDownReactionVertical;
  spec.hitStiffFrames = 10;
  spec.hitStopFrames = 10;
  spec.guardStopFrames = 10;
  spec.subDamage = 1.0f;
  RequestFreezeA(quyrule::kSmashFreeze, false);
  if (kxCharacterEffect* fx = enemy->GetEffects()) {
    kxEffectRequest request;
    request.SetCoord("spine");
    fx->PlayRequest(quyrule::kHitEffect, "HIT", request);
    fx->PlayOnCoord(kSmashEffect, nullptr, "head", nullptr, 1, 0, nullptr, -1);
  }
  AttackAsScripted(enemy, &spec, spec.name, "spine");
  PlaySound(kSmashSound, 0);
  ClearCountdown();
}

bool kxPlayer_H_HHH::GetCpuDistanceLimits(float* nearLimit, float* farLimit) const {
  if (IsCpuActive() == 0) return false;
  const kxCpuPlayer* cpu = GetCpuPlayer();
  const kxCpuBaseParam* param = cpu != nullptr ? cpu->GetBaseParam() : nullptr;
  if (nearLimit != nullptr) *nearLimit = param != nullptr ? param->nearInterval : 0.0f;
  if (farLimit != nullptr) *farLimit = param != nullptr ? param->farInterval : 0.0f;
  return true;
}

// ---- Motion commands and flags

void kxPlayer_H_HHH::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  if (event == nullptr) return;
  const kxmotion::Field name(event->text);
  kxPlayer* enemy = GetEnemy();
  const zokxVector3 offset(static_cast<float>(event->a0), static_cast<float>(event->a1), static_cast<float>(event->a2));
  if (name.Is("STYLE_ON")) {
    StyleOn();
  } else if (name.Is("STYLE_OFF")) {
    const int32_t a = event->a0;
    StyleOff(a == 0 ? 1 : 0, a == 0 ? 1 : 0);
    if (a == 0) camouflageShown = 0;
  } else if (name.Is("NEEDLE") || name.Is("RAZOR") || name.Is("SCISSORS")) {
    const int32_t effect = name.Is("NEEDLE")  ? quyrule::kEffectNeedle
                           : name.Is("RAZOR") ? quyrule::kEffectRazor
                                              : quyrule::kEffectScissors;
    if (enemy != nullptr && enemy->GetEffects() != nullptr)
      enemy->GetEffects()->PlayOnCoordFixed(effect, nullptr, "head", nullptr, 1, 0, nullptr, -1);
  } else if (name.Is("RECOVERY_LIFE_DMG")) {
    RecoverLife(event->value);
  } else if (name.Is("COUNTDOWN_STR")) {
    AddMarkRequest();
    countdownCount = 0;
    countdownActive = 1;
  } else if (name.Is("COUNTDOWN_ED")) {
    ClearCountdown();
    countdownCount = 0;
  } else if (name.Is("CAMOUFLA_ON")) {
    ShowPartSet(quyrule::kCamouflageParts, quyrule::kNormalParts);
    if (event->a0 == 0) camouflageShown = 1;
  } else if (name.Is("CAMOUFLA_OFF")) {
    ShowPartSet(quyrule::kNormalParts, quyrule::kCamouflageParts);
    if (camouflageShown != 0 && !IsTimeStopped()) {
      PlayCamouflageEffect(offset);
      PlayReappearFlash();
    }
    camouflageShown = 0;
  } else if (name.Is("CAMOUFLA_EFFECT")) {
    PlayCamouflageEffect(offset);
  } else if (name.Is("SE_NEEDLE")) {
    PlaySound(quyrule::kSoundNeedle, 0);
  } else if (name.Is("SE_RAZOR")) {
    PlaySound(quyrule::kSoundRazor, 0);
  } else if (name.Is("SE_SCISSORS")) {
    PlaySound(quyrule::kSoundScissors, 0);
  }
}

void kxPlayer_H_HHH::GetConditionFlags(uint32_t* flags) const {
  kxPlayer::GetConditionFlags(flags);
  if (flags != nullptr && styleOn != 0) *flags |= kInvisibleFlag;
}

// ---- Set-up, rounds and steps

void kxPlayer_H_HHH::SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                                 const kxDuelInput* sideSetting, bool isSupport) {
  kxPlayer::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupport);
  const kxConstParamTable& constants = GetConstParam();
  constants.Find("countDownAreaRadius", countDownAreaRadius);
  constants.Find("successTime", successTime);
  constants.Find("countDownDamage", countDownDamage);
  constants.Find("countDownReactionHorizontal", countDownReactionHorizontal);
  constants.Find("countDownReactionVertical", countDownReactionVertical);
  constants.Find("countDownDamageScaling", countDownDamageScaling);
}

void kxPlayer_H_HHH::ResetMoveState() {
  kxPlayer::ResetMoveState();
  camouflageShown = 0;
  bodySwapAttachLock = 0;
  abandonRequested = 0;
}

void kxPlayer_H_HHH::ResetStatusForRound() {
  kxPlayer::ResetStatusForRound();
  if (countdownActive != 0) ClearCountdown();
  if (styleOn != 0) StyleOff(0, 0);
}

void kxPlayer_H_HHH::Ctrl() {
  kxPlayer::Ctrl();
  kxCharacterEffect* fx = GetEffects();
  if (fx == nullptr) return;
  // The movement step inside kxPlayer::Ctrl hid the glows under a motion's
  // own opacity; they stay hidden until it is reset.
  const bool held = opacityPhase != -1 && std::fabs(motionOpacity - 1.0f) >= quyrule::kOpacityEpsilon;
  const bool shown = IsModelShown() && !held;
  for (const char* name : kEffectNames) {
    if (!fx->IsPlaying(name)) continue;
    if (shown)
      fx->Show(name);
    else
      fx->Hide(name);
  }
}

void kxPlayer_H_HHH::OnActionChanged(const kxPlayerActionRequest& previous, const kxPlayerActionRequest& current) {
  if ((current.id == quyrule::kActStylishGuardNut || current.id == quyrule::kActProvoke) && styleOn != 0)
    StyleOff(1, 1);
  kxPlayer::OnActionChanged(previous, current);
}

bool kxPlayer_H_HHH::CanChangeAction(const kxPlayerActionRequest& pending, const kxPlayerActionRequest& request) const {
  const bool answer = kxPlayer::CanChangeAction(pending, request);
  // While the mark runs the fighter's own requests (its input and its
  // computer's first steps) may only start special move 10; the battle's
  // own changes (reactions, falls, the way back to neutral) pass.
  if (countdownActive == 0 || request.kind != quyrule::kRequestInput || !IsRoundUnderWay()) return answer;
  return answer && request.id == quyrule::kActSpm10;
}

void kxPlayer_H_HHH::OnBattleEndScene() {
  kxPlayer::OnBattleEndScene();
  if (styleOn != 0) StyleOff(0, 0);
}

void kxPlayer_H_HHH::Interrupt() {
  kxPlayer::Interrupt();
  if (countdownActive != 0) ClearCountdown();
}

void kxPlayer_H_HHH::RegisterActions(kxPlayer* opponent) {
  kxPlayer::RegisterActions(opponent);
  AddAction<kxPlAct_H_HHH_Style>(quyrule::kActStyle, "Stand", 6);
  if (kxActionComboWeight* weights = GetActionManager().GetComboWeight())
    weights->SetWeight(quyrule::kActNormalMove1, 2, 3.0f);
}

void kxPlayer_H_HHH::OnEvent(const kxEventRecord* event) {
  kxPlayer::OnEvent(event);
  if (event == nullptr) return;
  static const uint32_t kStopped = kxEventNameHash("BeginTimeStopped");
  static const uint32_t kRevive = kxEventNameHash("OnRevive");
  if (event->nameHash == kRevive) {
    ClearCountdown();
    return;
  }
  if (event->nameHash != kStopped) return;
  if (event->argCount <= 0 || static_cast<int32_t>(event->args[0].value) != GetSide()) return;
  if (countdownActive != 0) {
    ClearCountdown();
    // The mark's animation leaves nothing of its own running in the stop.
    if (kxGameObjDraw* model = GetModel()) {
      kxAnmMirror& anm = model->GetMainPlayer();
      if (zokxParticleRootManager* roots = zokxParticleRootManager::GetInstance();
          roots != nullptr && anm.particleHandle >= 0)
        roots->KillRoot(anm.particleHandle);
      anm.ClearEffects();
    }
  }
  if (GetActionManager().GetCurrentId() == quyrule::kActStyle) SetAnm(quyrule::kAnmNeutral, 1.0f, -1, 0, 1, 0, 0);
  if (styleOn != 0) StyleOff(0, 0);
  if (kxGameObjDraw* model = GetModel()) model->SetAlpha(1.0f);
  GetMotionEventState().throwInvincible = 0;
  GetMotionEventState().skillInvincible = 0;
  GetColorFlashes().ClearEntry(1);
}

int32_t kxPlayer_H_HHH::DecideAction() {
  if (IsCpuActive() != 0 && abandonRequested != 0) {
    static const kxHashedName kAbandon("COUNTDOWN_ABANDON");
    int32_t requested = 0;
    if (kxCpuPlayer* cpu = GetCpuPlayer()) cpu->UpdateWithKey(this, &requested, kAbandon.hash);
    abandonRequested = 0;
    return requested;
  }
  return kxPlayer::DecideAction();
}

bool kxPlayer_H_HHH::IsRoundUnderWay() {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel != nullptr && duel->GetJudge().IsActive() && duel->GetJudge().GetRecord(-1).result == 0;
}

void kxPlayer_H_HHH::CtrlMove() {
  kxPlayer::CtrlMove();
  // A decided round ends the mark: its blow and its request check belong
  // to the fight.
  if (countdownActive != 0 && !IsRoundUnderWay()) {
    const kxDuelManager* duel = kxGame::Get().owned.duelManager;
    if (duel != nullptr && duel->GetJudge().GetRecord(-1).result != 0) ClearCountdown();
  }
  if (kxGame::IsEvenDuelFrame() && countdownActive != 0) {
    const kxHealthManager* health = EnemyHealth();
    if (health != nullptr && health->IsConditionActive(kMarkCondition)) UpdateCountdown();
  }
  StepOpacity();
}

kxPlAct_SpecialMove* kxPlayer_H_HHH::CreateSpecialMove(zokxString kind, const char* name, int32_t priority) {
  kxPlayerActionManager* m = &GetActionManager();
  if (kind == "5quy_spm17") return kxNew<kxPlAct_H_HHH_SPM17>(this, m, name, priority);
  if (kind == "5quy_styleJmp") return kxNew<kxPlAct_H_HHH_StyleJump>(this, m, name, priority);
  if (kind == "5quy_styleStepDash") return kxNew<kxPlAct_H_HHH_StyleStepDash>(this, m, name, priority);
  if (kind == "5quy_styleBackStepDash") return kxNew<kxPlAct_H_HHH_StyleBackStepDash>(this, m, name, priority);
  return kxPlayer::CreateSpecialMove(kind, name, priority);
}

void kxPlayer_H_HHH::EvalCpuCondition(zokxVector<uint32_t>* keys) const {
  if (keys == nullptr) return;
  static const kxHashedName iron("EC_EN_IRON_DEFICIENCY"), invisible("EC_INVISIBLE_ON"), visible("EC_VISIBLE_ON");
  const kxHealthManager* health = EnemyHealth();
  if (health != nullptr && health->IsConditionActive(kIronCondition)) keys->push_back(iron.hash);
  keys->push_back(styleOn != 0 ? invisible.hash : visible.hash);
}

// ---- Hits

void kxPlayer_H_HHH::ApplyAttackResult(kxDamageInfo& hit) {
  const kxDamageParamRow* row = GetDamageParam(hit.damageId);
  if (row != nullptr && GetDamageReactionAction(row->reactionKind, hit.attributes, hit.downHit) != 0) {
    if (countdownActive != 0) ClearCountdown();
    if (styleOn != 0) StyleOff(1, 1);
  }
  kxPlayer::ApplyAttackResult(hit);
}

void kxPlayer_H_HHH::ApplyGuardResult(kxDamageInfo& hit) {
  kxPlayer::ApplyGuardResult(hit);
  if (styleOn != 0) StyleOff(1, 1);
}

void kxPlayer_H_HHH::OnAttackHit(const kxDamageInfo& hit, kxPlayer* defender) {
  kxPlayer::OnAttackHit(hit, defender);
  if (GetActionManager().GetCurrentId() != quyrule::kActSpm17) return;
  kxPlayer* enemy = GetEnemy();
  const kxDamageParamRow* row = GetDamageParam(hit.damageId);
  int32_t kind = 0;
  if (enemy != nullptr && row != nullptr) {
    if (enemy->GetComboCount() != 0 && enemy->ReceiveAttack(hit.attributes, row, hit) != 0)
      kind = quyrule::kEventCombo;
    else if (enemy->GetHitCount() != 0 && enemy->ReactToItem(hit.attributes, row, hit) != 0)
      kind = quyrule::kEventHit;
  }
  GetActionManager().NotifyMotionEvent(kind, 0);
}
