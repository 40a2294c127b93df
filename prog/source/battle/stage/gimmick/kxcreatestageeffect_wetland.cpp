// The factory of the wetland stage: the falling objects.
#include "battle/stage/gimmick/kxcreatestagegimmick.h"
#include "battle/stage/gimmick/kxstagegimmickfallobject.h"
#include "memory/zokxmemory.h"
#include "system/stage/effect/kxcreatestageeffects.h"

kxCreateStageEffect* kxNewCreateStageEffect_Wetland() {
  return ZOKX_NEW kxCreateStageGimmick<kxStageGimmickFallObject>();
}
