#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek_spm3.h"

#include "battle/player/kxplayer/action/kxplayeractionmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_7_YEK_SPM3, "kxPlAct_7_YEK_SPM3", kxPlAct_SPM_simpleSLE);

bool kxPlAct_7_YEK_SPM3::OnMotionEvent(int32_t kind, int32_t parameter) {
  (void)parameter;
  if (kind != kEventLanded) return true;
  if (endAnimationId != 0)
    RequestState(kStateEnd);
  else if (manager != nullptr)
    manager->RequestFallOrFallback();
  return true;
}
