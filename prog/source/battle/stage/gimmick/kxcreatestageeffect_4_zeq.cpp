// The factory of the ZEQ stage: the GelvaStrinok painting.
#include "battle/stage/gimmick/kxcreatestagegimmick.h"
#include "battle/stage/gimmick/kxstagegimmickgelvastrinok.h"
#include "memory/zokxmemory.h"
#include "system/stage/effect/kxcreatestageeffects.h"

kxCreateStageEffect* kxNewCreateStageEffect_4_Zeq() {
  return ZOKX_NEW kxCreateStageGimmick<kxStageGimmickGelvaStrinok>();
}
