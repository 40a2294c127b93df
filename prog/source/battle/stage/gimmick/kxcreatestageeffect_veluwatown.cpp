// The factory of the sd04a stage: the lightning.
#include "battle/stage/gimmick/kxcreatestagegimmick.h"
#include "battle/stage/gimmick/kxstagegimmicklightning.h"
#include "memory/zokxmemory.h"
#include "system/stage/effect/kxcreatestageeffects.h"

kxCreateStageEffect* kxNewCreateStageEffect_VeluwaTown() {
  return ZOKX_NEW kxCreateStageGimmick<kxStageGimmickLightning>();
}
