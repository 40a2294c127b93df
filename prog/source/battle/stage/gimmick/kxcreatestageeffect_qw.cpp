// The factory of the QW stage: the frog rain.
#include "battle/stage/gimmick/kxcreatestagegimmick.h"
#include "battle/stage/gimmick/kxstagegimmickfrograin.h"
#include "memory/zokxmemory.h"
#include "system/stage/effect/kxcreatestageeffects.h"

kxCreateStageEffect* kxNewCreateStageEffect_Qw() { return ZOKX_NEW kxCreateStageGimmick<kxStageGimmickFrogRain>(); }
