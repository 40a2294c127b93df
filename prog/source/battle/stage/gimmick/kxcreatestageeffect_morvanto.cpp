// The factory of the second Morvanto stage: the horse.
#include "battle/stage/gimmick/kxcreatestagegimmick.h"
#include "battle/stage/gimmick/kxstagegimmickhorse.h"
#include "memory/zokxmemory.h"
#include "system/stage/effect/kxcreatestageeffects.h"

kxCreateStageEffect* kxNewCreateStageEffect_2_Morvanto() {
  return ZOKX_NEW kxCreateStageGimmick<kxStageGimmickHorse>();
}
