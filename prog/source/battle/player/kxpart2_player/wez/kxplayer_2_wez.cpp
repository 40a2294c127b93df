#include "battle/player/kxpart2_player/wez/kxplayer_2_wez.h"

#include <cmath>

#include "battle/kxbattledirectionmanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxpart2_player/wez/actioncommand/kxplact_2_wez_spm1.h"
#include "battle/player/kxpart2_player/wez/actioncommand/kxplact_2_wez_spm10.h"
#include "battle/player/kxpart2_player/wez/actioncommand/kxplact_2_wez_spm2.h"
#include "battle/player/kxplayer/action/kxactioncomboweight.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"
#include "battle/player/kxplayer/kxplayermotionsupport.h"
#include "battle/player/kxplayer_ripple/kxplayer_ripplestyle.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/ui/player/kxuibattlehud.h"
#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "cmn/kxgameutil.h"
#include "kxkernelmemory.h"
#include "model/zokxtransformnode.h"
#include "sound/kxsndsys.h"
#include "zokxsystem.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_2_WEZ, "kxPlayer_2_WEZ", kxPlayer_RippleStyle);

namespace {

// The fourth special move's second combo weight.
constexpr int32_t kWezWeightedAction = 70;
constexpr int32_t kWezWeightIndex = 2;
constexpr float kWezWeight = 3.0f;
// The attribute bit of Ripple hits.
constexpr int32_t kWezRippleBit = 23;
// Hits of this source kind (status-condition damage) bring no blur.
constexpr int32_t kWezStatusSource = 6;
constexpr const char* kWezAdjustNames[3] = {"SklAdjust_Lv1", "SklAdjust_Lv2", "SklAdjust_Lv3"};

int32_t WezFrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr && system->GetFrameRate() > 0 ? static_cast<int32_t>(system->GetFrameRate()) : 30;
}

// A float constant truncated to a whole number; 0 when missing.
int32_t WezWholeConstant(const kxConstParamTable& constants, const char* name) {
  float value = 0.0f;
  constants.Find(name, value);
  return static_cast<int32_t>(value);
}

}  // namespace

kxPlayer_2_WEZ::kxPlayer_2_WEZ(kxCharacterManager& manager) : kxPlayer_RippleStyle(manager) { InitFields(); }

kxPlayer_2_WEZ::kxPlayer_2_WEZ() { InitFields(); }

kxPlayer_2_WEZ::~kxPlayer_2_WEZ() = default;

void kxPlayer_2_WEZ::InitFields() {
  stockGauge.SetUnit(kMeterStep);
  stockGauge.SetMax(kMeterMax);
  stockGauge.SetMin(0.0f);
  stockGauge.SetClamped(0.0f);
  heldSkills.reserve(kHeldCapacity);
  // Medium, heavy, the third and eighth special moves heavy, the first and
  // fourth supers.
  SetEasyBeatStep(0, 50, 6, 0);
  SetEasyBeatStep(1, 51, 7, 0);
  SetEasyBeatStep(2, 69, 7, 0);
  SetEasyBeatStep(3, 74, 7, 0);
  SetEasyBeatStep(4, 114, 7, 0);
  SetEasyBeatStep(5, 117, 7, 0);
}

void kxPlayer_2_WEZ::ClearHeld() {
  heldButton = 0;
  heldSkills.clear();
  cpuHold = 0;
}

// ---- Own operations ----

float kxPlayer_2_WEZ::GetSkillAdjustRate() const {
  const int32_t level = GetMeterLevel();
  if (level < 1 || level > 3) return 1.0f;
  float rate = 0.0f;
  GetConstParam().Find(kWezAdjustNames[level - 1], rate);
  return rate;
}

void kxPlayer_2_WEZ::AddHeldSkill(int32_t objectId, int32_t button) {
  const kxGameObjectSkill* skill = objectId >= 0 ? FindSkillObject(objectId) : nullptr;
  if (skill == nullptr) return;
  heldButton = button;
  HeldSkill held;
  held.returnTime = std::trunc(skill->GetGeneralValue("ReturnTime"));
  held.objectId = objectId;
  if (const kxCpuSequencer* cpu = GetCpu()) {
    zokxString first, second;
    cpu->GetGenStrings(&first, &second);
    if (first == "Hold") cpuHold = 1;
  }
  heldSkills.push_back(held);
}

void kxPlayer_2_WEZ::ArmPalmLeaf(int32_t delay, const kxSkillSpawnRequest& launch) {
  palmLeafDelay = delay;
  palmLeafPending = 1;
  palmLeafLaunch = launch;
}

void kxPlayer_2_WEZ::UpdateHeldSkills() {
  if (heldSkills.empty()) return;
  const kxPlayerInput& input = GetInput();
  const bool holding =
      (heldButton != 0 && (input.TestButtonAt(heldButton, 0, false) || input.TestButton(heldButton))) || cpuHold != 0;
  if (!holding) {
    // Let go: the objects are simply forgotten.
    ClearHeld();
    return;
  }
  // While crouching the objects wait.
  if (GetActionManager().IsCurrentActionSet()) return;
  const float rate = GetSpeedRate();
  size_t kept = 0;
  for (size_t i = 0; i < heldSkills.size(); ++i) {
    HeldSkill held = heldSkills[i];
    held.returnTime -= rate;
    if (held.returnTime > 0.0f) {
      heldSkills[kept++] = held;
      continue;
    }
    kxGameObjectSkill* skill = FindSkillObject(held.objectId);
    if (skill != nullptr && skill->GetActionDef(kReturnAction) != nullptr) skill->RequestAction(kReturnAction);
  }
  heldSkills.resize(kept);
  if (heldSkills.empty()) {
    heldButton = 0;
    cpuHold = 0;
  }
}

void kxPlayer_2_WEZ::UpdatePalmLeaf() {
  if (palmLeafPending == 0) return;
  if (IsInputLocked()) {
    palmLeafPending = 0;
    palmLeafDelay = 0;
    return;
  }
  if (palmLeafDelay > 0) {
    --palmLeafDelay;
    return;
  }
  const kxConstParamTable& constants = GetConstParam();
  const float lift = static_cast<float>(WezWholeConstant(constants, "palmOfxZ"));
  const float forward = static_cast<float>(WezWholeConstant(constants, "palmOfxF"));
  zokxVector3 at;
  const kxPlayer* enemy = GetEnemy();
  if (enemy == nullptr || !enemy->GetCoordPosition(&at, kPalmLeafCoord)) {
    // Before the fighter, along its facing on the ground plane.
    zokxVector3 facing = GetFacingShown();
    facing.z = 0.0f;
    const float length = std::sqrt(facing.x * facing.x + facing.y * facing.y);
    facing = length > 0.0f ? zokxVector3(facing.x / length, facing.y / length, 0.0f) : zokxVector3(1.0f, 0.0f, 0.0f);
    const zokxVector3& own = GetPositionRef();
    at = zokxVector3(own.x + facing.x * forward, own.y + facing.y * forward, own.z);
  }
  at.z += lift;
  // Straight down, turned as the hips are.
  const zokxTransformNode* trall = FindCoord("trall");
  const int32_t skillId = LookupNamedId(GetSkillTable(), kPalmLeafSlot);
  if (trall != nullptr && skillId >= 0) {
    const zokxVector3 up = trall->GetWorldMatrix().GetAxisY();
    LaunchSkill(skillId, at, zokxVector3(0.0f, 0.0f, -1.0f), up, &palmLeafLaunch);
  }
  GetEffects()->PlayAt(kPalmLeafEffect, kPalmLeafEffectName, at, 0, -1);
  palmLeafPending = 0;
  palmLeafDelay = 0;
}

bool kxPlayer_2_WEZ::StartsWithStyle(int32_t button) const {
  if (const kxCpuSequencer* cpu = GetCpu()) {
    int32_t flags[6] = {0, 0, 0, 0, 0, 0};
    cpu->GetStrengthFlags(flags);
    return flags[kStyleStrength] != 0;
  }
  return button == kStyleButton;
}

void kxPlayer_2_WEZ::CatchReturningObject() {
  if (IsOnGround() != 0) GetActionManager().RequestAction(kCatchAction, 0);
}

// ---- The fighter's overrides ----

void kxPlayer_2_WEZ::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  kxPlayer_RippleStyle::ExecMotionCommand(event, next);
  if (event == nullptr) return;
  const kxmotion::Field name(event->text);
  if (name.Is("ADD_AGAIN")) {
    if (stockGauge.GetStockCount() < stockGauge.GetMaxStockCount())
      if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(kMeterSound, -1);
    stockGauge.AddClamped(kMeterAdd);
  } else if (name.Is("SP_PROVOKE")) {
    const kxPlayer* enemy = GetEnemy();
    if (enemy != nullptr && enemy->GetCharaId() != kSpecialOpponentId && !enemy->IsTimeStopped())
      kxUiBattleHud::NotifyProvoke(enemy->GetSide(), kProvokeKind, event->value);
  }
}

void kxPlayer_2_WEZ::GetConditionFlags(uint32_t* flags) const {
  kxPlayer_RippleStyle::GetConditionFlags(flags);
  const int32_t level = GetMeterLevel();
  if (flags != nullptr && level >= 1 && level <= 3) *flags |= kLevelBits[level - 1];
}

void kxPlayer_2_WEZ::SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                                 const kxDuelInput* sideSetting, bool isSupport) {
  kxPlayer_RippleStyle::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupport);
  palmLeafDelay = 0;
  palmLeafPending = 0;
  talkLock = 0;
  ClearHeld();
}

void kxPlayer_2_WEZ::ResetMoveState() {
  kxPlayer_RippleStyle::ResetMoveState();
  palmLeafPending = 0;
  palmLeafDelay = 0;
}

void kxPlayer_2_WEZ::ResetStatusForRound() {
  kxPlayer_RippleStyle::ResetStatusForRound();
  stockGauge.SetClamped(0.0f);
}

bool kxPlayer_2_WEZ::CanChangeAction(const kxPlayerActionRequest& pending, const kxPlayerActionRequest& request) const {
  if (request.id == kLockedAction && talkLock != 0) return false;
  return kxPlayer_RippleStyle::CanChangeAction(pending, request);
}

void kxPlayer_2_WEZ::OnSkillEvent(int32_t kind, kxGameObjectSkill* skill) {
  (void)skill;
  if (kind == 0) CatchReturningObject();
}

void kxPlayer_2_WEZ::RegisterActions(kxPlayer* opponent) {
  kxPlayer_RippleStyle::RegisterActions(opponent);
  if (kxActionComboWeight* weights = GetActionManager().GetComboWeight())
    weights->SetWeight(kWezWeightedAction, kWezWeightIndex, kWezWeight);
}

void kxPlayer_2_WEZ::ModifySkillDamage(kxDamageInfo* hit, kxGameObjectSkill* skill) {
  (void)skill;
  if (hit == nullptr) return;
  const float rate = hit->attributes.Has(kWezRippleBit) ? GetSkillAdjustRate() : 1.0f;
  hit->SetScaledDamage(rate * hit->damage, this);
}

int32_t kxPlayer_2_WEZ::DecideAction() {
  const int32_t decided = kxPlayer_RippleStyle::DecideAction();
  UpdatePalmLeaf();
  UpdateHeldSkills();
  return decided;
}

kxPlAct_SpecialMove* kxPlayer_2_WEZ::CreateSpecialMove(zokxString kind, const char* name, int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxPlayer_RippleStyle::CreateSpecialMove(kind, name, priority)) return made;
  kxPlayerActionManager* manager = &GetActionManager();
  if (kind == "2wez_corkSpm01") return kxNew<kxPlAct_2_WEZ_SPM1>(this, manager, name, priority);
  if (kind == "2wez_crackersSpm02") return kxNew<kxPlAct_2_WEZ_SPM2>(this, manager, name, priority);
  if (kind == "2wez_spm10") return kxNew<kxPlAct_2_WEZ_SPM10>(this, manager, name, priority);
  return nullptr;
}

void kxPlayer_2_WEZ::OnAttackHit(const kxDamageInfo& hit, kxPlayer* defender) {
  kxPlayer_RippleStyle::OnAttackHit(hit, defender);
  if (hit.sourceKind == kWezStatusSource || kxBattleDirectionManager::IsDirecting(-1) || GetMeterLevel() < 1) return;
  zokxVector3 screen;
  WorldToUiScreen(&screen, &hit.hitPosition);
  kxGame::GetDrawEnv().ResetBlur(0);
  ClearScreenBlur();
  StartScreenBlur(kBlurDuelFrames * WezFrameRate() / 30, screen.x, screen.y, kBlurStrength, kBlurRatio);
}
