// The factory of the sa04b stage: the Pivlar gion letters.
#include "battle/stage/gimmick/kxcreatestagegimmick.h"
#include "battle/stage/gimmick/kxstagegimmickpivlargion.h"
#include "memory/zokxmemory.h"
#include "system/stage/effect/kxcreatestageeffects.h"

kxCreateStageEffect* kxNewCreateStageEffect_Pumumekcape() {
  return ZOKX_NEW kxCreateStageGimmick<kxStageGimmickPivlarGion>();
}
