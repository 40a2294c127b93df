// The factory of the QIX stage: the Tirvask runner.
#include "battle/stage/gimmick/kxcreatestagegimmick.h"
#include "battle/stage/gimmick/kxstagegimmicktirvask.h"
#include "memory/zokxmemory.h"
#include "system/stage/effect/kxcreatestageeffects.h"

kxCreateStageEffect* kxNewCreateStageEffect_Holuvane() {
  return ZOKX_NEW kxCreateStageGimmick<kxStageGimmickTirvask>();
}
