#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_zev_spm5.h"

#include "battle/player/kxpart5_player/woj/kxplayer_5_woj.h"
#include "battle/player/kxpart5_player/woj/kxplayer_5_zev.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_ZEV_SPM5, "kxPlAct_5_ZEV_SPM5", kxPlAct_SPM_SLE);

namespace {

constexpr int32_t kSkillObjectMade = 18;

}  // namespace

kxPlAct_5_ZEV_SPM5::kxPlAct_5_ZEV_SPM5(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                       int32_t priority)
    : kxPlAct_SPM_SLE(owner, manager, name, priority), zev(IsKindOf<kxPlayer_5_ZEV>(owner)) {}

bool kxPlAct_5_ZEV_SPM5::ReadParameters(const cmnXmlElement* element) {
  if (!kxPlAct_SPM_SLE::ReadParameters(element)) return false;
  int32_t moves[11] = {};
  for (int32_t i = 0; i < 11; ++i) kxSpmData::ReadAnimationId(element, kMoveNames[i], &moves[i]);
  if (zev != nullptr) zev->SetMoveAnimations(moves);
  return true;
}

bool kxPlAct_5_ZEV_SPM5::OnMotionEvent(int32_t kind, int32_t parameter) {
  (void)parameter;
  if (kind != kSkillObjectMade || zev == nullptr) return true;
  if (kxPlayer_5_WOJ* woj = zev->GetWojOwner()) woj->StartTrap(zev->GetLastSkillObjectId(), button);
  return true;
}
