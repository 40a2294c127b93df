#include "battle/player/kxpart5_player/quy/actioncommand/kxplact_h_hhh.h"

#include <cmath>
#include <cstdlib>

#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxpart5_player/quy/kxplayer_h_hhh.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_fall.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_land.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_normalattack.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/kxplayer/cpu/kxcpudata.h"
#include "battle/player/kxplayer/cpu/kxcpuplayer.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/kxplayer_stand/actioncommand/kxstandactionsupport.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_H_HHH_Style, "kxPlAct_H_HHH_Style", kxPlAct_Style);
KX_IMPLEMENT_TYPEINFO(kxPlAct_H_HHH_StyleStepDash, "kxPlAct_H_HHH_StyleStepDash", kxPlAct_SpecialMove);
KX_IMPLEMENT_TYPEINFO(kxPlAct_H_HHH_StyleBackStepDash, "kxPlAct_H_HHH_StyleBackStepDash", kxPlAct_SpecialMove);
KX_IMPLEMENT_TYPEINFO(kxPlAct_H_HHH_StyleJump, "kxPlAct_H_HHH_StyleJump", kxPlAct_SpecialMove);
KX_IMPLEMENT_TYPEINFO(kxPlAct_H_HHH_SPM17, "kxPlAct_H_HHH_SPM17", kxPlAct_SPM_simpleSLE);
KX_IMPLEMENT_TYPEINFO(kxPlAct_H_HHH_Quick_Style, "kxPlAct_H_HHH_Quick_Style", kxPlayerActionCommand);

namespace {
namespace quyact {

constexpr int32_t kGaugeKindSpend = 6;
constexpr int32_t kFallId = 11, kLandId = 12;
constexpr int32_t kSpecialFirst = 67, kSpecialLast = 111, kNormalMoveFirst = 52, kNormalMoveLast = 66;
constexpr uint32_t kCancelFromNormal = 0x4000u, kCancelSpecial = 64u, kCancelNormalMove = 8192u;
constexpr int32_t kSourceScripted = 2;

kxPlayer_H_HHH* FighterOf(kxPlayer* owner) { return IsKindOf<kxPlayer_H_HHH>(owner); }

}  // namespace quyact
}  // namespace

// ---- The style action

kxPlAct_H_HHH_Style::kxPlAct_H_HHH_Style(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                         int32_t priority)
    : kxPlAct_Style(owner, manager, name, priority), fighter(quyact::FighterOf(owner)) {}

bool kxPlAct_H_HHH_Style::CanStart(int32_t currentId) {
  (void)currentId;
  return owner != nullptr && owner->IsOnGround() != 0;
}

void kxPlAct_H_HHH_Style::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_Style::Begin(previousId, previous);
  if (owner == nullptr) return;
  const bool on = fighter != nullptr && fighter->styleOn != 0;
  owner->SetAnm(on ? kAnmStyleOff : kAnmStyleOn, 1.0f, -1, 0, 1, 0, 0);
}

void kxPlAct_H_HHH_Style::PostBegin(int32_t previousId, kxPlayerActionCommand* previous) {
  (void)previousId, (void)previous;
  kxReloadCommandListForAnimation(owner, manager);
}

bool kxPlAct_H_HHH_Style::Ctrl() {
  if (owner != nullptr && manager != nullptr && owner->IsAnmEnd()) manager->RequestFallOrFallback();
  return true;
}

// ---- What the movement moves share

kxPlAct_H_HHH_StyleMove::kxPlAct_H_HHH_StyleMove(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                 int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority), fighter(quyact::FighterOf(owner)) {}

bool kxPlAct_H_HHH_StyleMove::CanStart(int32_t currentId) {
  if (owner == nullptr || owner->IsOnGround() == 0) return false;
  if (fighter != nullptr && fighter->styleOn != 0) return false;
  const kxHealthManager* health = owner->GetHealthManager();
  if (IsNormalAttackOrMove(currentId)) {
    if (!owner->HasGauge(cost)) return false;
    if (health != nullptr && health->IsActionSealed()) return false;
  }
  return health == nullptr || !health->IsStyleSealed();
}

uint32_t kxPlAct_H_HHH_StyleMove::GetCancelBits(int32_t id) {
  if (manager != nullptr && IsNormalAttackOrMove(manager->GetCurrentId())) return quyact::kCancelFromNormal;
  if (id >= quyact::kSpecialFirst && id <= quyact::kSpecialLast) return quyact::kCancelSpecial;
  if (id >= quyact::kNormalMoveFirst && id <= quyact::kNormalMoveLast) return quyact::kCancelNormalMove;
  return 0;
}

void kxPlAct_H_HHH_StyleMove::PayQuickStyleCost(int32_t previousId) {
  if (owner == nullptr || manager == nullptr) return;
  const bool fromNormalAttack = IsKindOf<kxPlAct_NormalAttack>(manager->GetAction(previousId)) != nullptr;
  const bool fromNormalMove = previousId >= quyact::kNormalMoveFirst && previousId <= quyact::kNormalMoveLast;
  if (!fromNormalAttack && !fromNormalMove) return;
  cost = kDefaultCost;
  owner->GetConstParam().Find("quickStandOnCsmGauge", cost);
  kxBreakEnemyHeldCombo(owner);
  owner->PlayQuickStyleFlash();
  owner->PlaySound(kFlashSound, 0);
  owner->ChangeGauge(-cost, quyact::kGaugeKindSpend);
}

// ---- The style step dashes

template <class Dash>
bool kxPlAct_H_HHH_StyleDashOf<Dash>::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadAnimationId(element, "endAnmID", &endAnimationId);
  return kxPlAct_SpecialMove::ReadParameters(element);
}

template <class Dash>
void kxPlAct_H_HHH_StyleDashOf<Dash>::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  PayQuickStyleCost(previousId);
  if (owner != nullptr) {
    owner->SetDirectionOnDuelAxis(owner->GetFacing(), inverted_, 1);
    owner->UpdateFacing(0);
  }
  kxPlAct_SpecialMove::Begin(previousId, previous);
  dash.stepAnm = GetStartAnimationId();
  dash.dashAnm = 0;
  dash.stepEndAnm = endAnimationId;
  dash.Begin(previousId, previous);
}

template class kxPlAct_H_HHH_StyleDashOf<kxPlAct_H_HHH_FixedStepDash>;
template class kxPlAct_H_HHH_StyleDashOf<kxPlAct_H_HHH_FixedBackStepDash>;

// ---- The style jump

kxPlAct_H_HHH_StyleJump::kxPlAct_H_HHH_StyleJump(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                 int32_t priority)
    : kxPlAct_H_HHH_StyleMove(owner, manager, name, priority), jump(owner, manager, name, priority) {
  jump.direction = kxPlAct_Jmp::kForward;
  jump.facingAtStart = 1;
}

bool kxPlAct_H_HHH_StyleJump::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadAnimationId(element, "jumpAnmID", &jumpAnimationId);
  kxSpmData::ReadInt(element, "jumpDir", &jumpDirection);
  kxSpmData::ReadInt(element, "prepareCnt", &prepareFrames);
  return kxPlAct_SpecialMove::ReadParameters(element);
}

void kxPlAct_H_HHH_StyleJump::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  PayQuickStyleCost(previousId);
  kxPlAct_SpecialMove::Begin(previousId, previous);
  if (owner == nullptr) return;
  if (jumpAnimationId != 0) owner->SetAnm(jumpAnimationId, 1.0f, -1, 0, 1, 0, 0);
  jump.direction = jumpDirection != 0 ? kxPlAct_Jmp::kBackward : kxPlAct_Jmp::kForward;
  const int32_t mirrored = owner->GetModelFlip() != 0 ? 1 : 0;
  owner->SetDirectionOnDuelAxis(mirrored == 0 ? 1 : 0, jumpDirection != 0 ? 1 : 0, 1);
  jump.facingAtStart = owner->GetModelFlip() == 0 ? 1 : 0;
  owner->PlayVoiceSlot(kVoiceSlot, 0, 1.0f);
  owner->PlaySound(kJumpSound, 0);
  // The take-off's dust on the floor under the body.
  owner->PlayFloorEffectAtCoord("trall", kxPlayer::GetCommonEffectId(kJumpDust), 0);
  owner->CountAction(0);
}

bool kxPlAct_H_HHH_StyleJump::Ctrl() {
  kxPlAct_SpecialMove::Ctrl();
  if (owner == nullptr || manager == nullptr) return true;
  const int32_t frames = manager->GetFrameCounter().wholeFrames;
  if (frames == prepareFrames) {
    int32_t vertical = 0, horizontal = 0;
    owner->GetParamPair408(&vertical, &horizontal);
    owner->ResetVerticalMove(static_cast<float>(vertical));
    owner->SetGroundState(kxCharacterBase::kInAir);
    owner->GetMovement().forwardSpeed = jump.direction == kxPlAct_Jmp::kUp ? 0.0f : static_cast<float>(horizontal);
    owner->RestartFriction();
    const int32_t notMirrored = owner->GetModelFlip() == 0 ? 1 : 0;
    owner->SetDirectionOnDuelAxis(notMirrored, jump.direction == kxPlAct_Jmp::kBackward ? 1 : 0, 1);
    jump.facingAtStart = owner->GetModelFlip() == 0 ? 1 : 0;
  } else if (frames > 1) {
    jump.Ctrl();
  }
  return true;
}

void kxPlAct_H_HHH_StyleJump::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_SpecialMove::End(nextId, next);
  if (owner == nullptr || manager == nullptr) return;
  if (nextId == quyact::kFallId) {
    if (kxPlAct_Fall* fall = IsKindOf<kxPlAct_Fall>(next)) fall->fallKind = jump.direction;
    return;
  }
  // The landing after the style jump keeps its animation's normal speed.
  if (nextId == quyact::kLandId)
    if (kxPlAct_Land* land = IsKindOf<kxPlAct_Land>(next)) land->flag = 1;
  if (jump.direction != kxPlAct_Jmp::kBackward) return;
  if (IsKindOf<kxPlAct_NormalAttack>(manager->GetAction(nextId)) != nullptr)
    owner->backJumpLandStiff = kxActionConstFrames(owner, "BackJumpLandStiffWithAttack", 0.0f);
  else if (nextId == quyact::kLandId)
    owner->backJumpLandStiff = kxActionConstFrames(owner, "BackJumpLandStiff", 0.0f);
  else
    owner->backJumpLandStiff = 0;
}

// ---- Special move 17

kxPlAct_H_HHH_SPM17::kxPlAct_H_HHH_SPM17(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                         int32_t priority)
    : kxPlAct_SPM_simpleSLE(owner, manager, name, priority), fighter(quyact::FighterOf(owner)) {}

void kxPlAct_H_HHH_SPM17::ModifyHit(kxDamageInfo* hit) {
  kxPlAct_SPM_simpleSLE::ModifyHit(hit);
  if (hit == nullptr || fighter == nullptr || hit->sourceKind != quyact::kSourceScripted) return;
  hit->damage *= fighter->countDownDamageScaling;
}

bool kxPlAct_H_HHH_SPM17::GetAbandonRates(int32_t* rate, int32_t* counterRate) const {
  if (owner == nullptr || fighter == nullptr || owner->GetCpu() == nullptr) return false;
  const kxPlayer* enemy = owner->GetEnemy();
  float nearLimit = 0.0f, farLimit = 0.0f;
  if (enemy == nullptr || !fighter->GetCpuDistanceLimits(&nearLimit, &farLimit)) return false;
  const zokxVector3& a = enemy->GetPositionRef();
  const zokxVector3& b = owner->GetPositionRef();
  const float dx = a.x - b.x, dy = a.y - b.y;
  const float distance = std::sqrt(dx * dx + dy * dy);
  static const kxHashedName farKey("QuyAbandonFar"), farCounter("QuyAbandonFarCounter"), middle("QuyAbandonMiddle"),
      middleCounter("QuyAbandonMiddleCounter"), nearKey("QuyAbandonNear"), nearCounter("QuyAbandonNearCounter");
  const kxHashedName* keys[2] = {&nearKey, &nearCounter};
  if (distance > farLimit) {
    keys[0] = &farKey;
    keys[1] = &farCounter;
  } else if (distance > nearLimit) {
    keys[0] = &middle;
    keys[1] = &middleCounter;
  }
  const kxCpuPlayer* cpu = owner->GetCpuPlayer();
  const kxCpuBaseParam* param = cpu != nullptr ? cpu->GetBaseParam() : nullptr;
  int32_t* outs[2] = {rate, counterRate};
  for (int32_t i = 0; i < 2; ++i) {
    const char* text = param != nullptr ? param->FindValue(keys[i]->hash).c_str() : "";
    if (outs[i] != nullptr) *outs[i] = text[0] != '\0' ? kxCpuAtoi(text) : 0;
  }
  return true;
}

int32_t kxPlAct_H_HHH_SPM17::UpdateLp(int32_t argument) {
  if (fighter == nullptr || fighter->countdownActive == 0) {
    RequestState(kStateEnd);
    return 0;
  }
  bool keep = true;
  if (owner->GetCpu() != nullptr) {
    const kxPlayer* enemy = owner->GetEnemy();
    const int32_t frames = manager != nullptr ? manager->GetFrameCounter().wholeFrames : 0;
    int32_t rate = 0, counterRate = 0;
    if (enemy != nullptr && !enemy->IsDownState() && !enemy->IsDead() && frames % kRollInterval == 0 &&
        GetAbandonRates(&rate, &counterRate)) {
      if (static_cast<int32_t>(owner->Rand() % 100u) < rate) {
        keep = false;
        if (static_cast<int32_t>(owner->Rand() % 100u) < counterRate) fighter->RequestCountdownAbandon();
      }
    }
  } else {
    keep = IsButtonHeld();
  }
  if (loopCheckTrigger != 0 && owner->GetCurrentAnmId() == loopAnimationId && !keep) {
    RequestState(kStateEnd);
    return 0;
  }
  return kxPlAct_SPM_SLE::UpdateLp(argument);
}
