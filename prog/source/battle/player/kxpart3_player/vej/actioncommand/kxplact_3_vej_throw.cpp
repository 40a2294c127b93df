#include "battle/player/kxpart3_player/vej/actioncommand/kxplact_3_vej_throw.h"

#include "battle/kxsituationfinish.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_VEJ_Throw, "kxPlAct_3_VEJ_Throw", kxPlAct_Throw);

kxPlAct_3_VEJ_Throw::kxPlAct_3_VEJ_Throw(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                         int32_t priority)
    : kxPlAct_Throw(owner, manager, name, priority) {}

void kxPlAct_3_VEJ_Throw::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_Throw::Begin(previousId, previous);
  shaderOn = 0;
}

bool kxPlAct_3_VEJ_Throw::OnMotionEvent(int32_t kind, int32_t parameter) {
  if (kind == 0 && phase == kGrabbing) {
    kxPostEvent("EnableMotionEventShader", 0);
    shaderOn = 1;
  }
  return kxPlAct_Throw::OnMotionEvent(kind, parameter);
}

void kxPlAct_3_VEJ_Throw::End(int32_t nextId, kxPlayerActionCommand* next) {
  if (shaderOn == 1) {
    kxPostEvent("DisableMotionEventShader", 0);
    shaderOn = 0;
  }
  kxPlAct_Throw::End(nextId, next);
}
