#include "battle/player/kxpart2_player/ziv/actioncommand/kxplact_2_ziv_spa3.h"

#include "battle/player/kxpart2_player/ziv/kxplayer_2_ziv.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_2_ZIV_SPA3, "kxPlAct_2_ZIV_SPA3", kxPlAct_SpecialMove);

namespace {

constexpr int32_t kLandId = 12;

}  // namespace

kxPlAct_2_ZIV_SPA3::kxPlAct_2_ZIV_SPA3(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                       int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority) {}

void kxPlAct_2_ZIV_SPA3::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_SpecialMove::End(nextId, next);
  if (nextId != kLandId) return;
  if (auto* ziv = IsKindOf<kxPlayer_2_ZIV>(owner)) ziv->landFollowUpId = landTouchActId;
}

bool kxPlAct_2_ZIV_SPA3::ReadParameters(const cmnXmlElement* element) {
  kxPlAct_SpecialMove::ReadParameters(element);
  kxSpmData::ReadActionId(element, "landTouchActId", &landTouchActId);
  return true;
}
