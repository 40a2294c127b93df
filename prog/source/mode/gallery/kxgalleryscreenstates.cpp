#include "mode/gallery/kxgalleryscreenstates.h"

#include "kxstatetablescene.h"
#include "system/ui/kxuicmnbase.h"

void kxGalleryPassState(kxStateTableScene* scene, int32_t phase, int32_t next) {
  if (phase == kxStateTableScene::kFrame) scene->ChangeState(next);
}

void kxGalleryRunScreen(kxStateTableScene* scene, int32_t phase, kxUiCmnBase* screen, int32_t* result, int32_t next) {
  if (phase == kxStateTableScene::kEnter) {
    if (screen != nullptr) screen->RequestOpenClose(0);
    return;
  }
  if (phase != kxStateTableScene::kFrame) return;
  if (screen != nullptr && !screen->IsClosed()) return;
  *result = screen != nullptr ? screen->GetResult() : 0;
  scene->ChangeState(next);
}
