#include "system/stage/kxstageeffect.h"

kxStageEffect::kxStageEffect(kxGameObjectContainerInterface& container)
    : kxGameActor(container), container_(container) {}

kxStageEffect::~kxStageEffect() = default;
