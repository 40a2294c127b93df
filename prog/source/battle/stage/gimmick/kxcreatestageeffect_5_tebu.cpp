// The factory of the sd05a stage: the mud pits.
#include "battle/stage/gimmick/kxcreatestagegimmick.h"
#include "battle/stage/gimmick/kxstagegimmickmud.h"
#include "memory/zokxmemory.h"
#include "system/stage/effect/kxcreatestageeffects.h"

kxCreateStageEffect* kxNewCreateStageEffect_5_Tebu() { return ZOKX_NEW kxCreateStageGimmick<kxStageGimmickMud>(); }
