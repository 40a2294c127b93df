#include "battle/player/health/kxhealthcondition.h"

#include "battle/player/kxplayer.h"
#include "kxeventmanager.h"
#include "kxframework.h"

namespace {

void SendHealthEvent(uint32_t hash, const kxHealthRequestHolder& holder) {
  kxEventManager* events = kxFramework::Get().eventManager;
  if (events == nullptr) return;
  const int32_t side = holder.owner != nullptr ? holder.owner->GetSide() : 0;
  events->Send(hash, 0, side, holder.request.conditionId);
}

}  // namespace

void kxHealthCondition::SendBeginHealth() const {
  static const uint32_t kHash = kxEventNameHash("BeginHealth");
  SendHealthEvent(kHash, holder_);
}

void kxHealthCondition::SendEndHealth() const {
  static const uint32_t kHash = kxEventNameHash("EndHealth");
  SendHealthEvent(kHash, holder_);
}
