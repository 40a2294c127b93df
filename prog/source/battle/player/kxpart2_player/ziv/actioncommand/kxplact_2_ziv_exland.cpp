#include "battle/player/kxpart2_player/ziv/actioncommand/kxplact_2_ziv_exland.h"

#include "battle/player/kxpart2_player/ziv/kxplayer_2_ziv.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"

namespace {

constexpr int32_t kFollowUpRequestKind = 1;

}  // namespace

kxPlAct_2_ZIV_ExLand::kxPlAct_2_ZIV_ExLand(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                           int32_t priority)
    : kxPlAct_Land(owner, manager, name, priority), ziv(IsKindOf<kxPlayer_2_ZIV>(owner)) {}

void kxPlAct_2_ZIV_ExLand::End(int32_t nextId, kxPlayerActionCommand* next) {
  if (ziv != nullptr) ziv->landFollowUpId = 0;
  kxPlAct_Land::End(nextId, next);
}

void kxPlAct_2_ZIV_ExLand::PostBegin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (ziv != nullptr && ziv->landFollowUpId != 0) {
    manager->ResetCancelWindows();
    return;
  }
  kxPlAct_Land::PostBegin(previousId, previous);
}

void kxPlAct_2_ZIV_ExLand::EndLanding() {
  if (ziv == nullptr || ziv->landFollowUpId == 0) {
    kxPlAct_Land::EndLanding();
    return;
  }
  const int32_t followUp = ziv->landFollowUpId;
  ziv->landFollowUpId = 0;
  manager->RequestActionEx(followUp, 0, true, false, kFollowUpRequestKind, startFrame);
}
