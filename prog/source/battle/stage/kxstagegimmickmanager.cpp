// The gimmick manager is declared with the stage gimmick services; it lives
// here because it drives the battle directions and the duel camera.
#include "system/stage/gimmick/kxstagegimmickmanager.h"

#include "animation/zokxanm.h"
#include "battle/camera/duel/kxcameraoperatorduelanm.h"
#include "battle/kxbattledirectionmanager.h"
#include "cmn/kxgameutil.h"
#include "memory/zokxmemory.h"
#include "render/kxcmncameratable.h"
#include "render/kxcmnscreenmanager.h"

namespace {

kxStageGimmickManager* g_manager = nullptr;
int32_t g_directionActive = 0;

// The gimmick camera operator of screen 0, or null.
kxCameraOperatorDuelGimmick* GimmickCamera() {
  kxCmnScreenManager* screens = GetGameScreenManager();
  kxCmnCameraTable* table = screens != nullptr ? screens->GetCameraTable(0) : nullptr;
  return table != nullptr ? IsKindOf<kxCameraOperatorDuelGimmick>(table->Get(kxStageGimmickManager::kCameraSlot))
                          : nullptr;
}

}  // namespace

void kxStageGimmickManager::Create() {
  if (g_manager != nullptr) return;
  g_manager = ZOKX_NEW kxStageGimmickManager();
  g_directionActive = 0;
}

void kxStageGimmickManager::Destroy() {
  EndDirection();
  zokxDestroy(g_manager);
  g_manager = nullptr;
}

kxStageGimmickManager* kxStageGimmickManager::Get() { return g_manager; }

void kxStageGimmickManager::BeginDirection(zokxAnm* anm) {
  if (anm != nullptr && anm->camera != nullptr)
    if (kxCameraOperatorDuelGimmick* camera = GimmickCamera())
      if (camera->GetAnm() == nullptr) camera->SetAnm(anm);
  g_directionActive = 1;
  kxBattleDirectionManager::BeginDirection(-1, kDirectionKind);
}

void kxStageGimmickManager::EndDirection() {
  g_directionActive = 0;
  kxBattleDirectionManager::EndDirection(kDirectionKind);
  if (kxCameraOperatorDuelGimmick* camera = GimmickCamera()) camera->SetAnm(nullptr);
}

int32_t kxStageGimmickManager::IsDirectionActive() { return g_directionActive; }
