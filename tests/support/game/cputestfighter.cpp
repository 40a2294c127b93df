#include "cputestfighter.h"

#include "battle/player/kxplayer/action/actioncommand/kxplact_attack.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/damage/kxplayerdamage.h"

namespace testsupport {

CpuTestFighter::CpuTestFighter() {
  SetupPlayer();
  OpenCancel(0xFFFFFFFFu);
}

bool CpuTestFighter::CanChangeAction(const kxPlayerActionRequest& pending, const kxPlayerActionRequest& request) const {
  if (refused.count(request.id) != 0) return false;
  return TestFighter::CanChangeAction(pending, request);
}

int32_t CpuTestFighter::Frame() {
  OpenCancel(0xFFFFFFFFu);
  // The attacks' own windows open as if they had connected.
  if (kxPlAct_Attack* attack = IsKindOf<kxPlAct_Attack>(GetActionManager().GetCurrentAction()))
    attack->windowA = attack->windowB = 1;
  const int32_t requested = DecideCpuAction();
  GetActionManager().ApplyRequest();
  OpenCancel(0xFFFFFFFFu);
  return requested;
}

void CpuTestFighter::SetLastHitResult(int32_t result) {
  kxDamageInfo hit;
  hit.hitResult = result;
  GetDamage()->SetLastSentHit(hit);
}

}  // namespace testsupport
