#include "battle/player/kxpart3_player/kaq/actioncommand/kxplact_3_xov_nmm01.h"

#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/stand/kxcharacter_stand.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_XOV_NMM01, "kxPlAct_3_XOV_NMM01", kxPlAct_SpecialMove);

namespace {

constexpr int32_t kEventLanding = 9;
constexpr int32_t kActLand = 12;

}  // namespace

kxPlAct_3_XOV_NMM01::kxPlAct_3_XOV_NMM01(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                         int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority) {}

bool kxPlAct_3_XOV_NMM01::OnMotionEvent(int32_t kind, int32_t parameter) {
  (void)parameter;
  if (kind != kEventLanding) return true;
  if (auto* stand = IsKindOf<kxCharacter_Stand>(owner)) stand->follow = 1;
  if (manager != nullptr) manager->RequestAction(kActLand, 0);
  return true;
}
