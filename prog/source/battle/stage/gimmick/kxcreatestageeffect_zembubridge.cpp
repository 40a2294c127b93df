// The factory of the Zembu bridge stage: the OrmaVelt knife thrower.
#include "battle/stage/gimmick/kxcreatestagegimmick.h"
#include "battle/stage/gimmick/kxstagegimmickormavelt.h"
#include "memory/zokxmemory.h"
#include "system/stage/effect/kxcreatestageeffects.h"

kxCreateStageEffect* kxNewCreateStageEffect_ZembuBridge() {
  return ZOKX_NEW kxCreateStageGimmick<kxStageGimmickOrmaVelt>();
}
