// The factory of the Zub stage: the heal wall.
#include "battle/stage/gimmick/kxcreatestagegimmick.h"
#include "battle/stage/gimmick/kxstagegimmickhealwall.h"
#include "memory/zokxmemory.h"
#include "system/stage/effect/kxcreatestageeffects.h"

kxCreateStageEffect* kxNewCreateStageEffect_Zub() { return ZOKX_NEW kxCreateStageGimmick<kxStageGimmickHealWall>(); }
