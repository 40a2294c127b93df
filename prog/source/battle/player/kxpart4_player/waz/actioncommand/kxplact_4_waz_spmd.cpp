#include "battle/player/kxpart4_player/waz/actioncommand/kxplact_4_waz_spmd.h"

#include "battle/player/kxpart4_player/waz/actioncommand/kxplact_4_waz_spm12.h"
#include "battle/player/kxpart4_player/waz/kxplayer_4_waz.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/stand/kxcharacter_stand.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_4_WAZ_SPMD_SPM11_Executability, "kxPlAct_4_WAZ_SPMD_SPM11_Executability",
                      kxPlAct_SpecialMove_Decorator);
KX_IMPLEMENT_TYPEINFO(kxPlAct_4_WAZ_SPMD_SPM7_CommandDerived, "kxPlAct_4_WAZ_SPMD_SPM7_CommandDerived",
                      kxPlAct_SPMD_CommandDerived);
KX_IMPLEMENT_TYPEINFO(kxPlAct_4_WAZ_SPMD_CommandDerived, "kxPlAct_4_WAZ_SPMD_CommandDerived",
                      kxPlAct_SPMD_CommandDerived);

kxPlAct_4_WAZ_SPMD_SPM11_Executability::kxPlAct_4_WAZ_SPMD_SPM11_Executability(kxPlAct_SpecialMove* inner,
                                                                               kxPlayer_4_WAZ* owner,
                                                                               kxPlayerActionManager* manager,
                                                                               const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority), waz(owner) {}

bool kxPlAct_4_WAZ_SPMD_SPM11_Executability::IsExecutable(int32_t button) {
  const kxCharacter_Stand* stand = waz != nullptr ? waz->GetStandCharacter() : nullptr;
  if (stand != nullptr && IsKindOf<kxPlAct_Damage>(stand->GetActionManager().GetCurrentAction()) != nullptr)
    return false;
  return CallInnerIsExecutable(button);
}

bool kxPlAct_4_WAZ_SPMD_SPM7_CommandDerived::CtrlInput() {
  for (kxPlAct_SpecialMove* at = GetInner(); at != nullptr;) {
    if (at->GetTypeInfo() == &kxPlAct_4_WAZ_SPM12::s_typeInfo) return at->CtrlInput();
    const auto* decorator = IsKindOf<kxPlAct_SpecialMove_Decorator>(at);
    at = decorator != nullptr ? decorator->GetInner() : nullptr;
  }
  return true;
}
