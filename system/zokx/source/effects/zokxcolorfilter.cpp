#include "effects/zokxcolorfilter.h"

#include "effects/zokxcolorfiltermanager.h"
#include "effects/zokxdrawenv.h"
#include "effects/zokxlayerset.h"

void zokxColorFilter::DrawIfEnabled() {
  if (drawSwitch != 1) return;
  const zokxDrawEnv* env = zokxDrawEnv::GetCurrent();
  const zokxLayerSetRef* ref = env != nullptr ? env->GetCurrentLayerRef() : nullptr;
  if (ref == nullptr || ref->GetSecondaryLayer() == nullptr) return;
  Draw();
}

int32_t zokxFilterBlendMode(int32_t mode) { return mode == 0 || mode == 2 || mode == 3 ? mode : 1; }

void zokxColorFilterDrawCommand::Draw(zokxLayer* /*layer*/) { zokxColorFilterManager::DrawFilters(list); }
