// The factory of the village stage: BrundeKolvars.
#include "battle/stage/gimmick/kxcreatestagegimmick.h"
#include "battle/stage/gimmick/kxstagegimmickbrundekolvars.h"
#include "memory/zokxmemory.h"
#include "system/stage/effect/kxcreatestageeffects.h"

kxCreateStageEffect* kxNewCreateStageEffect_TembiesVillage() {
  return ZOKX_NEW kxCreateStageGimmick<kxStageGimmickBrundeKolvars>();
}
