#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_hijump.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_fall.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_normalattack.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPM_HiJump, "kxPlAct_SPM_HiJump", kxPlAct_SpecialMove);

namespace {
constexpr int32_t kLeft = 8, kRight = 32, kUpLeft = 64, kUp = 128, kUpRight = 256;
constexpr int32_t kFallId = 11, kLandId = 12;
constexpr int32_t kCountJump = 0;
}  // namespace

kxPlAct_SPM_HiJump::kxPlAct_SPM_HiJump(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                       int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority), jump(owner, manager, name, priority) {}

bool kxPlAct_SPM_HiJump::IsSideOrUp(int32_t d) {
  return d == kLeft || d == kRight || d == kUpLeft || d == kUp || d == kUpRight;
}

bool kxPlAct_SPM_HiJump::CanStart(int32_t) {
  if (owner == nullptr || !owner->HasAnm(frontAnimationId) || !owner->HasAnm(backAnimationId) ||
      !owner->HasAnm(GetStartAnimationId()))
    return false;
  const int32_t d = owner->GetInput().GetDirection();
  if (IsSideOrUp(d)) rememberedDirection = d;
  return true;
}

void kxPlAct_SPM_HiJump::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SpecialMove::Begin(previousId, previous);
  if (owner == nullptr) return;
  int32_t direction = kxPlAct_Jmp::kUp;
  if (const kxCpuSequencer* cpu = GetOwnerCpu()) {
    direction = cpu->IsDirectionFront() != 0  ? kxPlAct_Jmp::kForward
                : cpu->IsDirectionBack() != 0 ? kxPlAct_Jmp::kBackward
                                              : kxPlAct_Jmp::kUp;
  } else {
    int32_t d = owner->GetInput().GetDirection();
    if (!IsSideOrUp(d)) d = rememberedDirection;
    const bool facingOne = owner->GetFacing() == 1;
    if (d == kLeft || d == kUpLeft)
      direction = facingOne ? kxPlAct_Jmp::kBackward : kxPlAct_Jmp::kForward;
    else if (d == kRight || d == kUpRight)
      direction = facingOne ? kxPlAct_Jmp::kForward : kxPlAct_Jmp::kBackward;
  }
  const int32_t animation = direction == kxPlAct_Jmp::kForward    ? frontAnimationId
                            : direction == kxPlAct_Jmp::kBackward ? backAnimationId
                                                                  : GetStartAnimationId();
  PlayAnm(animation);
  jump.direction = direction;
  FaceAlongDuelAxis(direction == kxPlAct_Jmp::kBackward ? 1 : 0, 1);
  jump.facingAtStart = owner->GetModelFlip() == 0 ? 1 : 0;
  owner->PlayVoiceSlot(kVoiceSlot, 0, 1.0f);
  owner->PlaySound(kJumpSound, 0);
  owner->CountAction(kCountJump);
}

bool kxPlAct_SPM_HiJump::Ctrl() {
  kxPlAct_SpecialMove::Ctrl();
  if (owner == nullptr || manager == nullptr) return true;
  const int32_t frames = manager->GetFrameCounter().wholeFrames;
  if (frames == takeOffFrames) {
    int32_t vertical = 0, horizontal = 0;
    owner->GetParamPair408(&vertical, &horizontal);
    owner->ResetVerticalMove(static_cast<float>(vertical));
    owner->GetMovement().forwardSpeed = jump.direction == kxPlAct_Jmp::kUp ? 0.0f : static_cast<float>(horizontal);
    const bool back = owner->GetCurrentAnmId() == backAnimationId;
    owner->SetDirectionOnDuelAxis(jump.facingAtStart, back ? 1 : 0, 1);
  } else if (frames > 0) {
    jump.Ctrl();
  }
  return true;
}

bool kxPlAct_SPM_HiJump::OnMotionEvent(int32_t kind, int32_t parameter) { return jump.OnMotionEvent(kind, parameter); }

void kxPlAct_SPM_HiJump::PostBegin(int32_t previousId, kxPlayerActionCommand* previous) {
  jump.PostBegin(previousId, previous);
}

void kxPlAct_SPM_HiJump::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_SpecialMove::End(nextId, next);
  if (owner == nullptr || manager == nullptr) return;
  if (kxPlAct_Fall* fall = nextId == kFallId ? IsKindOf<kxPlAct_Fall>(next) : nullptr) {
    fall->highFall = 1;
    fall->fallKind = jump.direction;
    return;
  }
  if (jump.direction != kxPlAct_Jmp::kBackward) return;
  if (IsKindOf<kxPlAct_NormalAttack>(manager->GetAction(nextId)) != nullptr)
    owner->backJumpLandStiff = kxActionConstFrames(owner, "BackJumpLandStiffWithAttack", 0.0f);
  else if (nextId == kLandId)
    owner->backJumpLandStiff = kxActionConstFrames(owner, "BackJumpLandStiff", 0.0f);
  else
    owner->backJumpLandStiff = 0;
}

bool kxPlAct_SPM_HiJump::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadAnimationId(element, "frontAnmID", &frontAnimationId);
  kxSpmData::ReadAnimationId(element, "backAnmID", &backAnimationId);
  kxSpmData::ReadAnimationId(element, "upAnmID", &startAnimationId);
  kxSpmData::ReadInt(element, "prepareCnt", &takeOffFrames);
  return true;
}
