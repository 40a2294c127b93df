#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_setnotexecuteflag.h"

#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_SetNotExecuteFlag, "kxPlAct_SPMD_SetNotExecuteFlag", kxPlAct_SpecialMove_Decorator);

kxPlAct_SPMD_SetNotExecuteFlag::kxPlAct_SPMD_SetNotExecuteFlag(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                               kxPlayerActionManager* manager, const char* name,
                                                               int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}

namespace {

constexpr int32_t kRecoverDown = 45;

}  // namespace

bool kxPlAct_SPMD_SetNotExecuteFlag::IsExecutable(int32_t button) {
  const kxPlayer* enemy = GetEnemy();
  if (enemy != nullptr && downRecv != 0) {
    const kxPlayerActionManager& m = enemy->GetActionManager();
    if (m.GetCurrentId() == kRecoverDown || (m.IsPendingValid() != 0 && m.GetPending().id == kRecoverDown))
      return false;
    if (enemy->launchWord == 1 && enemy->CurrentHitLacksBit11()) return false;
  }
  if (enemy != nullptr && exceptCombo != 0 && enemy->GetDamage() != nullptr) {
    const kxPlayerDamage* damage = enemy->GetDamage();
    for (int32_t flag = 0; flag < 4; ++flag)
      if (damage->GetRepetitionFlag(flag)) return false;
  }
  return CallInnerIsExecutable(button);
}

bool kxPlAct_SPMD_SetNotExecuteFlag::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadBool(element, "downRecv", &downRecv);
  kxSpmData::ReadBool(element, "exceptCombo", &exceptCombo);
  return true;
}
