// The factory of the sd06a stage: the falling objects.
#include "battle/stage/gimmick/kxcreatestagegimmick.h"
#include "battle/stage/gimmick/kxstagegimmickfallobject.h"
#include "memory/zokxmemory.h"
#include "system/stage/effect/kxcreatestageeffects.h"

kxCreateStageEffect* kxNewCreateStageEffect_Kelvimora() {
  return ZOKX_NEW kxCreateStageGimmick<kxStageGimmickFallObject>();
}
