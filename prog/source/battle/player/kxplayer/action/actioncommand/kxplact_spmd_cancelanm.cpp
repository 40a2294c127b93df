#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_cancelanm.h"

#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_CancelAnm, "kxPlAct_SPMD_CancelAnm", kxPlAct_SpecialMove_Decorator);

kxPlAct_SPMD_CancelAnm::kxPlAct_SPMD_CancelAnm(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                               kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}

namespace {

constexpr uint32_t kCancelAnmWindow = 4096;

}  // namespace

void kxPlAct_SPMD_CancelAnm::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  played = 0;
  kxPlAct_SpecialMove_Decorator::Begin(previousId, previous);
}

bool kxPlAct_SPMD_CancelAnm::Ctrl() {
  if (played == 0 && manager != nullptr && manager->HasCancelFlag(kCancelAnmWindow)) {
    PlayAnm(cancelAnmID);
    played = 1;
  }
  return kxPlAct_SpecialMove_Decorator::Ctrl();
}

bool kxPlAct_SPMD_CancelAnm::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadAnimationId(element, "cancelAnmID", &cancelAnmID);
  return true;
}
