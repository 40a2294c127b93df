// The factory of the Morvanto arena: Zovidad's sleep.
#include "battle/stage/gimmick/kxcreatestagegimmick.h"
#include "battle/stage/gimmick/kxstagegimmickzovidad.h"
#include "memory/zokxmemory.h"
#include "system/stage/effect/kxcreatestageeffects.h"

kxCreateStageEffect* kxNewCreateStageEffect_Morvantum() {
  return ZOKX_NEW kxCreateStageGimmick<kxStageGimmickZovidad>();
}
