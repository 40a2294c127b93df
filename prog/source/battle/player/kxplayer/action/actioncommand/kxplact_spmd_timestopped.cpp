#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_timestopped.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_TimeStopped, "kxPlAct_SPMD_TimeStopped", kxPlAct_SpecialMove_Decorator);

kxPlAct_SPMD_TimeStopped::kxPlAct_SPMD_TimeStopped(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                   kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}

namespace {

constexpr int32_t kEventTimeStopped = 22, kEventTimeSkipped = 23;

}  // namespace

bool kxPlAct_SPMD_TimeStopped::OnMotionEvent(int32_t kind, int32_t parameter) {
  const bool stopped =
      (kind == kEventTimeStopped && timeEventType == 0) || (kind == kEventTimeSkipped && timeEventType == 1);
  if (setNeutral != 0 && stopped) OnTimeStopped();
  return kxPlAct_SpecialMove_Decorator::OnMotionEvent(kind, parameter);
}

void kxPlAct_SPMD_TimeStopped::OnTimeStopped() {
  if (owner == nullptr) return;
  owner->GetActionManager().RequestFallAndApply();
  if (kxGameObjDraw* model = owner->GetModel()) model->StopAnm();
}

bool kxPlAct_SPMD_TimeStopped::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadBool(element, "bSetNut", &setNeutral);
  kxSpmData::ReadInt(element, "timeEventType", &timeEventType);
  return true;
}
