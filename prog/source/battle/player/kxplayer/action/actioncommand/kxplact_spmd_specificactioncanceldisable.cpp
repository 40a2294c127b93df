#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_specificactioncanceldisable.h"

#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_SpecificActionCancelDisable, "kxPlAct_SPMD_SpecificActionCancelDisable",
                      kxPlAct_SpecialMove_Decorator);

kxPlAct_SPMD_SpecificActionCancelDisable::kxPlAct_SPMD_SpecificActionCancelDisable(kxPlAct_SpecialMove* inner,
                                                                                   kxPlayer* owner,
                                                                                   kxPlayerActionManager* manager,
                                                                                   const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}

namespace {

constexpr uint32_t kSpecialMoveCancel = 64;

}  // namespace

bool kxPlAct_SPMD_SpecificActionCancelDisable::CanStart(int32_t currentId) {
  if (manager != nullptr && manager->HasCancelFlag(kSpecialMoveCancel)) {
    const kxPlayerActionCommand* current = manager->GetCurrentAction();
    if (current != nullptr && actionName == current->GetName()) return false;
  }
  return kxPlAct_SpecialMove_Decorator::CanStart(currentId);
}

bool kxPlAct_SPMD_SpecificActionCancelDisable::ReadParameters(const cmnXmlElement* element) {
  const char* text = kxSpmData::FindText(element, "actionName");
  actionName = text != nullptr ? text : "";
  return !actionName.empty();
}
