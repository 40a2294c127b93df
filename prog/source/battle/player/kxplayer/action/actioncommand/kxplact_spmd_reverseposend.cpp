#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_reverseposend.h"

#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_ReversePosEnd, "kxPlAct_SPMD_ReversePosEnd", kxPlAct_SpecialMove);

kxPlAct_SPMD_ReversePosEnd::kxPlAct_SPMD_ReversePosEnd(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                       kxPlayerActionManager* manager, const char* name,
                                                       int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}

namespace {

constexpr int32_t kAnmNeutral = 41;

}  // namespace

void kxPlAct_SPMD_ReversePosEnd::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_SpecialMove_Decorator::End(nextId, next);
  if (owner == nullptr) return;
  owner->UpdateFacingSide(1);
  PlayAnm(kAnmNeutral);
  owner->neutralAnmFlags[0] = 1;
  owner->neutralAnmFlags[1] = 1;
  owner->SetDirectionOnDuelAxis(owner->GetFacing(), 0, 1);
  owner->UpdateFacing(1);
}
