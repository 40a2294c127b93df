#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_chargeattack.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"
#include "cmn/xml/cmnxmlelement.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPM_ChargeAttack, "kxPlAct_SPM_ChargeAttack", kxPlAct_SpecialMove);

namespace {
constexpr const char* kStateCharge = "Charge";
constexpr const char* kStateAttack = "Attack";
constexpr const char* kLoopEffectName = "ChargeAttackLoop";
}  // namespace

kxPlAct_SPM_ChargeAttack::kxPlAct_SPM_ChargeAttack(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                   int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority) {
  using Self = kxPlAct_SPM_ChargeAttack;
  stateManager.AddState(kxActStateStart, this, &Self::OnEnterStart, &Self::OnLeaveStart);
  stateManager.AddStateEvent(kxActStateStart, "Update", this, &Self::UpdateStart);
  stateManager.AddState(kStateCharge, this, &Self::OnEnterCharge, &Self::OnLeaveCharge);
  stateManager.AddStateEvent(kStateCharge, "Update", this, &Self::UpdateCharge);
  stateManager.AddState(kStateAttack, this, &Self::OnEnterAttack, &Self::OnLeaveAttack);
  stateManager.AddStateEvent(kStateAttack, "Update", this, &Self::UpdateAttack);
}

void kxPlAct_SPM_ChargeAttack::AddChargeLevel(int32_t frames, int32_t loopAnimation, int32_t attackAnimation) {
  if (frames <= 0) return;
  levels.push_back({frames, loopAnimation, attackAnimation});
}

bool kxPlAct_SPM_ChargeAttack::IsExecutable(int32_t button) {
  return !levels.empty() && kxPlAct_SpecialMove::IsExecutable(button);
}

void kxPlAct_SPM_ChargeAttack::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SpecialMove::Begin(previousId, previous);
  RequestState(kxActStateStart);
  reachedLevel = 0;
  levelFrames = 0;
  totalFrames = 0;
}

bool kxPlAct_SPM_ChargeAttack::Ctrl() {
  CtrlStateManager();
  return true;
}

void kxPlAct_SPM_ChargeAttack::StartAnimation(int32_t animationId) {
  PlayAnm(animationId, -1, GetButtonStrength() | GetAttackFlags());
  if (manager != nullptr) manager->ResetCommandList(animationId);
}

void kxPlAct_SPM_ChargeAttack::PlayEffect(const ChargeEffect& effect, const char* name) {
  if (effect.index == kNoEffect || owner == nullptr || owner->GetEffects() == nullptr) return;
  const char* coord = effect.spawnCoord.empty() ? nullptr : effect.spawnCoord.c_str();
  if (effect.system != 0)
    owner->GetEffects()->PlayOnCoordFixed(effect.index, name, "trall", coord, 0, 0, nullptr, -1);
  else
    owner->GetEffects()->PlayOnCoord(effect.index, name, "trall", coord, 0, 0, nullptr, -1);
}

bool kxPlAct_SPM_ChargeAttack::IsHeld() const {
  if (const kxCpuSequencer* cpu = GetOwnerCpu()) return cpu->IsWithinKeepTime(totalFrames) != 0;
  return IsButtonHeld();
}

void kxPlAct_SPM_ChargeAttack::OnEnterStart(zokxString) {}

int32_t kxPlAct_SPM_ChargeAttack::UpdateStart(int32_t) {
  if (owner != nullptr && owner->IsAnmEnd()) RequestState(kStateCharge);
  return 0;
}

void kxPlAct_SPM_ChargeAttack::OnEnterCharge(zokxString) {
  int32_t loop = levels.empty() ? kNoAnimation : levels[0].loopAnimationId;
  if (loop == kNoAnimation) loop = defaultLoopAnimationId;
  StartAnimation(loop);
  PlayEffect(chargingEffect, kLoopEffectName);
  totalFrames = 0;
}

int32_t kxPlAct_SPM_ChargeAttack::UpdateCharge(int32_t) {
  if (!IsHeld()) {
    RequestState(kStateAttack);
    return 0;
  }
  const int32_t count = static_cast<int32_t>(levels.size());
  if (reachedLevel >= count) {
    // Every level reached: the attack is forced after its frames.
    if (forcedAttackFrames >= 0 && levelFrames >= forcedAttackFrames) {
      RequestState(kStateAttack);
      return 0;
    }
  } else if (levelFrames >= levels[static_cast<size_t>(reachedLevel)].frames) {
    levelFrames = 0;
    ++reachedLevel;
    OnChargeLevelUp(reachedLevel);
  }
  ++levelFrames;
  ++totalFrames;
  return 0;
}

void kxPlAct_SPM_ChargeAttack::OnChargeLevelUp(int32_t level) {
  if (owner != nullptr) owner->PlaySound(kLevelUpSound, 100);
  if (level >= 0 && level < static_cast<int32_t>(levels.size()) &&
      levels[static_cast<size_t>(level)].loopAnimationId != kNoAnimation)
    StartAnimation(levels[static_cast<size_t>(level)].loopAnimationId);
  PlayEffect(chargedEffect, "DEF");
}

void kxPlAct_SPM_ChargeAttack::OnLeaveCharge(zokxString) {
  if (chargingEffect.index != kNoEffect && owner != nullptr && owner->GetEffects() != nullptr)
    owner->GetEffects()->StopByName(kLoopEffectName, 0);
}

void kxPlAct_SPM_ChargeAttack::OnEnterAttack(zokxString) {
  int32_t attack = defaultAttackAnimationId;
  if (reachedLevel > 0 && reachedLevel <= static_cast<int32_t>(levels.size()) &&
      levels[static_cast<size_t>(reachedLevel - 1)].attackAnimationId != kNoAnimation)
    attack = levels[static_cast<size_t>(reachedLevel - 1)].attackAnimationId;
  lastLevelIndex = reachedLevel - 1;
  StartAnimation(attack);
}

int32_t kxPlAct_SPM_ChargeAttack::UpdateAttack(int32_t) {
  if (owner != nullptr && owner->IsAnmEnd() && manager != nullptr) manager->RequestFallOrFallback();
  return 0;
}

bool kxPlAct_SPM_ChargeAttack::ReadParameters(const cmnXmlElement* element) {
  if (!kxPlAct_SpecialMove::ReadParameters(element)) return false;
  if (element == nullptr) return true;
  for (const cmnXmlElement* child = element->FindChild("addChargeAtkLvInfo"); child != nullptr;
       child = child->FindSibling("addChargeAtkLvInfo")) {
    int32_t frames = 0, loop = kNoAnimation, attack = kNoAnimation;
    kxSpmData::ReadInt(child, "chargeCnt", &frames);
    kxSpmData::ReadAnimationId(child, "chargeLoopAnmID", &loop);
    kxSpmData::ReadAnimationId(child, "chargeAtkAnmID", &attack);
    AddChargeLevel(frames, loop, attack);
  }
  kxSpmData::ReadInt(element, "lvForcedAtkCnt", &forcedAttackFrames);
  kxSpmData::ReadAnimationId(element, "defaultAtkAnmID", &defaultAttackAnimationId);
  kxSpmData::ReadAnimationId(element, "defaultLoopAnmID", &defaultLoopAnimationId);
  struct EffectNames {
    ChargeEffect* effect;
    const char* index;
    const char* coord;
    const char* system;
  };
  for (const EffectNames& n :
       {EffectNames{&chargedEffect, "chargedEffIdx", "chargedEffISpawnPointCoord", "chargedEffISys"},
        EffectNames{&chargingEffect, "chargingEffIdx", "chargingEffISpawnPointCoord", "chargingEffISys"}}) {
    if (const char* text = kxSpmData::FindText(element, n.index))
      n.effect->index = kxSpmData::ParseSpmEffectIndex(text);
    if (const char* text = kxSpmData::FindText(element, n.coord)) n.effect->spawnCoord = text;
    kxSpmData::ReadBool(element, n.system, &n.effect->system);
  }
  return true;
}
