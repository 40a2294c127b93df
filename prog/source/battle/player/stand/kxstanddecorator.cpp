#include "battle/player/stand/kxstanddecorator.h"

#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/stand/kxcharacter_stand.h"

namespace kxStandDecorator {

kxCharacter_Stand* StandOf(void* player) { return IsKindOf<kxCharacter_Stand>(static_cast<kxPlayer*>(player)); }

kxPlayerActionManager* OwnerManager(const kxCharacter_Stand* stand) {
  kxPlayer* owner = stand != nullptr ? stand->GetOwner() : nullptr;
  return owner != nullptr ? &owner->GetActionManager() : nullptr;
}

bool InStandRush(const kxCharacter_Stand* stand) { return stand != nullptr && stand->IsOwnerInStandRush(); }

void PrepareOwnerChange(kxCharacter_Stand* stand, int32_t forcedPosition) {
  if (stand == nullptr) return;
  if (forcedPosition == 1) {
    stand->ReturnToOwner();
    return;
  }
  stand->motionFollow = 1;
  stand->actionOn = 1;
}

bool Fall(kxPlayerActionManager* manager) { return manager != nullptr && manager->RequestFallOrFallback(); }

}  // namespace kxStandDecorator
