#include "battle/player/kxpart4_player/xaw/actioncommand/kxplact_4_xiq_spm01derived.h"

#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/stand/kxcharacter_stand.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_4_XIQ_SPM01Derived, "kxPlAct_4_XIQ_SPM01Derived", kxPlAct_SpecialMove);

kxPlAct_4_XIQ_SPM01Derived::kxPlAct_4_XIQ_SPM01Derived(kxPlayer* owner, kxPlayerActionManager* manager,
                                                       const char* name, int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority) {}

bool kxPlAct_4_XIQ_SPM01Derived::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadActionId(element, "ownerActID", &ownerActId);
  return kxPlAct_SpecialMove::ReadParameters(element);
}

void kxPlAct_4_XIQ_SPM01Derived::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SpecialMove::Begin(previousId, previous);
  if (ownerActId == 0) return;
  const auto* stand = IsKindOf<kxCharacter_Stand>(owner);
  kxPlayer* fighter = stand != nullptr ? stand->GetOwner() : nullptr;
  if (fighter != nullptr)
    fighter->GetActionManager().RequestActionEx(ownerActId, GetButton(), true, false, 1, GetStartFrame());
}
