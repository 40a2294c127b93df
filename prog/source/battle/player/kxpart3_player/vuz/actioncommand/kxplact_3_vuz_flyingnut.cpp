#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_flyingnut.h"

#include "battle/player/kxpart3_player/vuz/kxplayer_3_vuz.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_nut.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_VUZ_FlyingNut, "kxPlAct_3_VUZ_FlyingNut", kxPlayerActionCommand);

kxPlAct_3_VUZ_FlyingNut::kxPlAct_3_VUZ_FlyingNut(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                 int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority), vuz(IsKindOf<kxPlayer_3_VUZ>(owner)) {}

void kxPlAct_3_VUZ_FlyingNut::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  fromGhha = previousId == 124 || previousId == 125 ? 1 : 0;
  if (owner == nullptr) return;
  if (owner->IsEasyBeatActive()) owner->ResetCounters();
  owner->ResetMove();
  owner->GetMovement().verticalImpulse = 0.0f;
  if (vuz != nullptr) vuz->airDashCount = 0;
  owner->SetGroundState(kxCharacterBase::kInAir);
  turning = owner->CanTurn() != 0 ? 1 : 0;
  const int32_t start = manager->GetPrevious().id == 39 ? 10000 : -1;
  PlayAnm(turning != 0 ? kTurnAnm : kNutAnm, turning != 0 ? -1 : start);
}

void kxPlAct_3_VUZ_FlyingNut::PostBegin(int32_t previousId, kxPlayerActionCommand* previous) {
  (void)previousId, (void)previous;
  if (owner != nullptr) manager->LoadCommandList(owner->GetCurrentAnmId());
  // Floating, the fighter may start anything, as standing.
  const kxCancelMaskEvent open{-1, 0xFFFFFFFFu, kxCancelMaskEvent::kSet, 0u, 0u};
  manager->AddInputCommand(&open);
}

bool kxPlAct_3_VUZ_FlyingNut::Ctrl() {
  if (owner == nullptr) return true;
  if (turning != 0) {
    // Round toward the other way along the duel axis.
    kxPlAct_Nut::StepAxisFacing(owner, true);
    if (owner->IsAnmEnd()) {
      turning = 0;
      CompleteTurn();
      PlayAnm(kNutAnm);
    }
    return true;
  }
  if (owner->CanTurn() != 0) {
    turning = 1;
    PlayAnm(kTurnAnm);
    return true;
  }
  // Floating, the body keeps lining up with the duel axis.
  kxPlAct_Nut::StepAxisFacing(owner, false);
  owner->UpdateFacing(1);
  if (owner->GetCurrentAnmId() != kNutAnm) PlayAnm(kNutAnm);
  return true;
}

void kxPlAct_3_VUZ_FlyingNut::CompleteTurn() {
  if (owner == nullptr) return;
  FaceAlongDuelAxis(0, 1);
  owner->UpdateFacing(1);
}

void kxPlAct_3_VUZ_FlyingNut::End(int32_t nextId, kxPlayerActionCommand* next) {
  if (turning != 0) CompleteTurn();
  turning = 0;
  kxPlayerActionCommand::End(nextId, next);
}
