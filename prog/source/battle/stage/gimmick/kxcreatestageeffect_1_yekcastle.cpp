// The factory of the first Yekcastle stage: the chandelier.
#include "battle/stage/gimmick/kxcreatestagegimmick.h"
#include "battle/stage/gimmick/kxstagegimmickchandelier.h"
#include "memory/zokxmemory.h"
#include "system/stage/effect/kxcreatestageeffects.h"

kxCreateStageEffect* kxNewCreateStageEffect_1_YekCastle() {
  return ZOKX_NEW kxCreateStageGimmick<kxStageGimmickChandelier>();
}
