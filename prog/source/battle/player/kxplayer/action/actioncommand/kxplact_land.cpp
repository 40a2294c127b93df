#include "battle/player/kxplayer/action/actioncommand/kxplact_land.h"

#include <algorithm>

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_fall.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_jmp.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Land, "kxPlAct_Land", kxPlayerActionCommand);

namespace {

constexpr int32_t kPrevAirRecovery = 44;
constexpr uint32_t kFromAirFlag = 0x8000000u;
// The landing's own countdown, and the stretch from duel frame 2 to 7.
constexpr int32_t kLandCountdown = 9;
constexpr int32_t kStretchFrom = 2, kStretchTo = 7;
constexpr float kDefaultGuardDelay = 7.0f;

}  // namespace

kxPlAct_Land::kxPlAct_Land(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}

void kxPlAct_Land::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  if (owner == nullptr) return;
  // A back jump's stiffness adds to both of the pair.
  const float backJump = static_cast<float>(owner->backJumpLandStiff);
  float a = static_cast<float>(owner->GetLandingStiffness(0));
  float b = static_cast<float>(owner->GetLandingStiffness(1));
  if (backJump > 0.0f) {
    a = std::max(a, 0.0f) + backJump;
    b = std::max(b, 0.0f) + backJump;
  }
  if (a > 0.0f || b > 0.0f) {
    manager->SetCountdown(3, std::max(static_cast<int32_t>(a), 0));
    manager->SetCountdown(4, std::max(static_cast<int32_t>(b), 0));
    hasStiffness = 1;
  } else {
    FaceAndTurnKeepingSpeed(owner->GetFacing(), true);
    hasStiffness = 0;
  }
  const kxPlAct_Fall* fall = previousId == kPlActFall ? IsKindOf<kxPlAct_Fall>(previous) : nullptr;
  const bool fromAir = (previousId == kPrevAirRecovery && hasStiffness == 0) || (fall != nullptr && fall->stiffPending);
  PlayAnm(anmId, -1, fromAir ? kFromAirFlag : 0u);
  owner->GetMovement().verticalSpeed = 0.0f;
  owner->groundState = 1;
  const float longest = std::max(a, b) - 2.0f;
  rate = longest > 0.0f ? std::min(5.0f / longest, 1.0f) : 1.0f;
  reserved = flag != 0 ? 1 : 0;
  flag = 0;
  owner->SetLandingStiffness(-1, -1);
  owner->DelayGuardGaugeRecovery(kxActionConstFrames(owner, "jmpLandGrdRcvDelayCnt", kDefaultGuardDelay));
  manager->SetCountdown(5, kLandCountdown);
  owner->backJumpLandStiff = 0;
  if (owner->airHitWord != 0) owner->landedAfterHit = 1;
  owner->airHitWord = 0;
}

bool kxPlAct_Land::CtrlInterFrame() {
  if (owner != nullptr) owner->moveFraction = 0.5f;
  return kxPlayerActionCommand::CtrlInterFrame();
}

bool kxPlAct_Land::Ctrl() {
  if (owner == nullptr) return true;
  owner->moveFraction = 0.5f;
  // The middle of the animation plays at the stretched rate. The model's
  // frame is compared with "at or past" so that a slowed clock, whose
  // frames need not be whole, cannot step over the end of the stretch.
  const int32_t fps = kxActionFrameRate();
  const int32_t frame = static_cast<int32_t>(static_cast<int64_t>(owner->GetCurrentAnmTime()) * fps / 3000);
  if (reserved == 0 && frame >= kStretchFrom * fps / 30) {
    owner->SetAnmSpeedRate(rate);
    owner->SetAnmSecondSpeedRate(rate);
    reserved = 1;
  }
  if (reserved == 1 && frame >= kStretchTo * fps / 30) {
    owner->SetAnmSpeedRate(1.0f);
    owner->SetAnmSecondSpeedRate(1.0f);
    reserved = 2;
  }
  if (owner->IsAnmEnd() && !HoldLanding()) EndLanding();
  return true;
}

void kxPlAct_Land::EndLanding() {
  const kxCpuSequencer* cpu = GetOwnerCpu();
  const bool up = cpu != nullptr ? cpu->IsJumpMode() != 0 : owner->GetInput().IsHighDirection();
  if (up && manager->RequestAction(kPlActJmpPrepare, 14)) return;
  manager->RequestFallOrFallback();
}

void kxPlAct_Land::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlayerActionCommand::End(nextId, next);
  if (owner == nullptr) return;
  if (nextId != kPlActNut) {
    if (hasStiffness != 0)
      FaceAndTurnKeepingSpeed(owner->GetFacing(), true);
    else
      FaceAlongDuelAxis(0, 1);
  }
  manager->ResetCountdown(3);
  manager->ResetCountdown(4);
  owner->SetAnmSpeedRate(1.0f);
  owner->SetAnmSecondSpeedRate(1.0f);
  reserved = 0;
  rate = 1.0f;
  owner->landedAfterHit = 0;
}
