#include "battle/player/kxplayer_stand/actioncommand/kxplact_spm_justguard_stand.h"

#include "battle/player/kxplayer_stand/actioncommand/kxplact_just_guard_stand.h"
#include "battle/player/kxplayer_stand/actioncommand/kxstandactionsupport.h"
#include "kxkernelmemory.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPM_JustGuard_Stand, "kxPlAct_SPM_JustGuard_Stand", kxPlAct_SPM_JustGuard);

kxPlAct_SPM_JustGuard_Stand::kxPlAct_SPM_JustGuard_Stand(kxPlayer* owner, kxPlayerActionManager* manager,
                                                         const char* name, int32_t priority)
    : kxPlAct_SPM_JustGuard(owner, manager, name, priority), style(kxStandStyleOf(owner)) {}

void kxPlAct_SPM_JustGuard_Stand::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (justGuard == nullptr) {
    auto* guard = kxNew<kxPlAct_Just_Guard_Stand>(owner, manager, GetName(), priority);
    if (guard != nullptr) {
      guard->changesGuardGauge = ignoreConsumption == 0 ? 1 : 0;
      guard->slideFrames = moveCount;
      guard->slideSpeed = moveSpeed;
      if (justGuardStartAnimationId != 0) guard->SetPoseAnmOverride(justGuardStartAnimationId);
    }
    justGuard = guard;
  }
  kxPlAct_SPM_JustGuard::Begin(previousId, previous);
}
