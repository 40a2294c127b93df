#include "effects/zokxlayerhooks.h"

#include "effects/zokxdrawcommandbuffer.h"
#include "effects/zokxdrawenv.h"
#include "effects/zokxlayer.h"
#include "zokxsystem.h"

void zokxFillLayerSystemHooks(zokxSystemHooks* hooks) {
  if (hooks == nullptr) return;
  hooks->createDisplayObjects = [] { zokxLayerManager::Create(); };
  hooks->releaseDisplayObjects = [] { zokxLayerManager::Destroy(); };
  hooks->renderLayers = [] {
    if (zokxLayerManager* root = zokxLayerManager::Get()) {
      root->Draw();
      root->Clear();
    }
  };
  hooks->finishDrawEnv = [] {
    if (zokxDrawEnv* env = zokxDrawEnv::GetCurrent()) env->ResetFrame();
  };
  // After the draw lists were cleared: every node of the frame goes at once.
  hooks->updateDrawCommandBuffer = [] {
    zokxDrawEnv* env = zokxDrawEnv::GetCurrent();
    if (zokxDrawCommandBuffer* buffer = env != nullptr ? env->GetCommandBuffer() : nullptr) buffer->ResetFrame();
  };
}
