// The factory of the Tavelora stage: the TelvaDun reel.
#include "battle/stage/gimmick/kxcreatestagegimmick.h"
#include "battle/stage/gimmick/kxstagegimmicktelvadun.h"
#include "memory/zokxmemory.h"
#include "system/stage/effect/kxcreatestageeffects.h"

kxCreateStageEffect* kxNewCreateStageEffect_Tavelora() {
  return ZOKX_NEW kxCreateStageGimmick<kxStageGimmickTelvaDun>();
}
