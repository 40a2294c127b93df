// The factory of the second Yekcastle stage: Tuvalesk.
#include "battle/stage/gimmick/kxcreatestagegimmick.h"
#include "battle/stage/gimmick/kxstagegimmicktuvalesk.h"
#include "memory/zokxmemory.h"
#include "system/stage/effect/kxcreatestageeffects.h"

kxCreateStageEffect* kxNewCreateStageEffect_3_YekCastle() {
  return ZOKX_NEW kxCreateStageGimmick<kxStageGimmickTuvalesk>();
}
