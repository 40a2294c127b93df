#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_bind_down.h"

#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Dmg_Bind_Down, "kxPlAct_Dmg_Bind_Down", kxPlAct_Damage);

namespace {

// The tremble of a fighter that does not mash, and the shake of one that does.
constexpr int32_t kTrembleKind = 3;
constexpr float kTrembleValue = -99.0f;
constexpr int32_t kShakeKind = 0;
constexpr float kShakeValue = 1.2f;
// Frames without a press before the tremble starts again.
constexpr int32_t kMashGrace = 4;

}  // namespace

kxPlAct_Dmg_Bind_Down::kxPlAct_Dmg_Bind_Down(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                             int32_t priority)
    : kxPlAct_Damage(owner, manager, name, priority) {
  anmId = 248;
}

void kxPlAct_Dmg_Bind_Down::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_Damage::Begin(previousId, previous);
  if (owner == nullptr) return;
  if (!PlayOrFallBack(anmId)) return;
  FaceAlongDuelAxis(1, 1);
  owner->UpdateFacing(1);
  owner->SetDownKind(0);
  owner->groundState = 2;
  owner->reactionWords.bound = 1;
  owner->StartShake(kTrembleKind, kFrames, kTrembleValue);
  work0 = work1 = 0;
}

bool kxPlAct_Dmg_Bind_Down::Ctrl() {
  if (owner == nullptr) return true;
  const int32_t presses = owner->GetInput().CountFreshInputs();
  work0 += 1 + presses;
  if (presses > 0) {
    work1 = kMashGrace;
    owner->StartShake(kShakeKind, kFrames, kShakeValue);
  } else if (--work1 < 0) {
    owner->StartShake(kTrembleKind, kFrames, kTrembleValue);
  }
  if (work0 >= kFrames) {
    manager->RequestAction(kPlActDmgDown, 0);
    owner->StopShake();
  }
  return true;
}

void kxPlAct_Dmg_Bind_Down::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_Damage::End(nextId, next);
  if (owner == nullptr) return;
  owner->StopShake();
  owner->reactionWords.bound = 0;
  owner->ResetHeight();
  owner->ClearVelocity();
}
