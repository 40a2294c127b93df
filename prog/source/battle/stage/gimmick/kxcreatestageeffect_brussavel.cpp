// The factory of the sd06c stage: the QZ creature.
#include "battle/stage/gimmick/kxcreatestagegimmick.h"
#include "battle/stage/gimmick/kxstagegimmickqz.h"
#include "memory/zokxmemory.h"
#include "system/stage/effect/kxcreatestageeffects.h"

kxCreateStageEffect* kxNewCreateStageEffect_Brussavel() { return ZOKX_NEW kxCreateStageGimmick<kxStageGimmickQZ>(); }
