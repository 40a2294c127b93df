#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_spm01_cpu.h"

#include "battle/player/kxpart3_player/vuz/kxplayer_3_vuz.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_nut.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_VUZ_SPM01_CPU, "kxPlAct_3_VUZ_SPM01_CPU", kxPlAct_SpecialMove);

kxPlAct_3_VUZ_SPM01_CPU::kxPlAct_3_VUZ_SPM01_CPU(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                 int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority), vuz(IsKindOf<kxPlayer_3_VUZ>(owner)) {}

void kxPlAct_3_VUZ_SPM01_CPU::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  fireDecided = 0;
  bulletsSpawned = 0;
  if (owner == nullptr) return;
  if (startSetDirection != 0 && owner->GetGroundState() != kxCharacterBase::kInAir) {
    owner->SetDirectionOnDuelAxis(owner->GetFacing() != 0 ? 1 : 0, 0, 1);
    owner->UpdateFacing(0);
  }
}

bool kxPlAct_3_VUZ_SPM01_CPU::OnMotionEvent(int32_t kind, int32_t parameter) {
  (void)kind, (void)parameter;
  return true;
}

void kxPlAct_3_VUZ_SPM01_CPU::PostBegin(int32_t previousId, kxPlayerActionCommand* previous) {
  (void)previousId, (void)previous;
  const kxCancelMaskEvent open{-1, 64u, 3, 0u, 0u};
  manager->AddInputCommand(&open);
}

bool kxPlAct_3_VUZ_SPM01_CPU::Ctrl() {
  kxPlAct_SpecialMove::Ctrl();
  if (owner == nullptr || vuz == nullptr) return true;
  const kxCpuSequencer* cpu = owner->GetCpu();
  if (fireDecided == 0 && cpu != nullptr && manager->GetClock() >= 0 &&
      cpu->IsWithinKeepTime(manager->GetFrameCounter().wholeFrames) == 0)
    fireDecided = 1;
  // The body keeps lining up with the duel axis.
  kxPlAct_Nut::StepAxisFacing(owner, false);
  owner->UpdateFacing(0);
  if (fireDecided == 0) return true;
  if (bulletsSpawned == 0) {
    vuz->SpawnBullets();
    bulletsSpawned = 1;
    return true;
  }
  if (!vuz->FireRequest() && owner->IsAnmEnd()) manager->RequestFallOrFallback();
  return true;
}
