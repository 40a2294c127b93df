#include "mode/gallery/kxgalleryscreenstates.h"

#include "animation/zokxanmbase.h"
#include "kxframework.h"
#include "kxstatetablescene.h"
#include "model/zokxclump.h"
#include "system/ui/kxuicmnbase.h"
#include "ui/kxuianm.h"
#include "ui/kxuimanager.h"

void kxGalleryPassState(kxStateTableScene* scene, int32_t phase, int32_t next) {
  // The screen is made but not yet asked to open: the moves wait for it.
  kxUiCmnBase::HoldMenuMoves();
  if (phase == kxStateTableScene::kFrame) scene->ChangeState(next);
}

void kxGalleryRunScreen(kxStateTableScene* scene, int32_t phase, kxUiCmnBase* screen, int32_t* result, int32_t next) {
  if (phase == kxStateTableScene::kEnter) {
    if (screen != nullptr) screen->RequestOpenClose(0);
    return;
  }
  if (phase != kxStateTableScene::kFrame) return;
  if (screen != nullptr && !screen->IsClosed()) return;
  // The moves made while the screen closed are the gallery menu's.
  kxUiCmnBase::HoldMenuMoves();
  *result = screen != nullptr ? screen->GetResult() : 0;
  scene->ChangeState(next);
}

void kxGallerySetKeyIcon(kxUiAnm* anm, int32_t button) {
  const kxUiManager* ui = kxFramework::Get().uiManager;
  zokxAnmCore* player = anm != nullptr ? anm->GetPlayer() : nullptr;
  if (ui == nullptr || player == nullptr) return;
  const auto pattern = static_cast<uint32_t>(ui->GetKeyIconNumber(button, 0, 1, -1, -1, 1, 0, nullptr));
  for (zokxAnmEntry& entry : player->entries)
    if (entry.clump != nullptr) entry.clump->SetModelPattern(pattern);
}
