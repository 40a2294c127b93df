#include "render/zokxcolorfilter.h"

#include <algorithm>

#include "render/zokxdrawenv.h"
#include "render/zokxlayerset.h"

void zokxColorFilter::DrawIfScreenLayer() {
  if (drawSwitch != 1) return;
  const zokxDrawEnv* env = zokxDrawEnv::GetCurrent();
  const zokxLayerSetRef* ref = env != nullptr ? env->GetCurrentLayerRef() : nullptr;
  if (ref == nullptr || ref->GetSecondaryLayer() == nullptr) return;
  Draw();
}

void zokxColorFilterManager::DrawList(zokxColorFilterList* list) {
  if (list == nullptr) return;
  std::stable_sort(list->begin(), list->end(),
                   [](const zokxColorFilter* a, const zokxColorFilter* b) { return a->priority > b->priority; });
  for (zokxColorFilter* filter : *list) {
    if (filter != nullptr && filter->state == 1) filter->DrawIfScreenLayer();
  }
}

int32_t zokxFilterBlendMode(int32_t mode) { return mode == 0 || mode == 2 || mode == 3 ? mode : 1; }

void zokxColorFilterJob::Draw(zokxLayer* /*layer*/) { zokxColorFilterManager::DrawList(list); }
