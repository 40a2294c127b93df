#include "render/zokxspritedrawcommand.h"

#include <cstring>
#include <new>

#include "effects/zokxdrawcommandbuffer.h"
#include "effects/zokxdrawenv.h"
#include "effects/zokxview.h"
#include "renderbridge/zorxmatrixstack.h"
#include "zokxsystem.h"

zokxSpriteDrawCommand::zokxSpriteDrawCommand(const float* m, const zorxSpriteDesc& d) : desc(d) {
  std::memcpy(matrix, m, sizeof matrix);
}

void zokxSpriteDrawCommand::Draw(zokxLayer*) {
  zorxLoadMatrix(matrix);
  zorxDrawSprite(&desc);
}

void zokxDrawScreenSprite(const zorxSpriteDesc* desc, zokxLayer* layer) {
  if (desc == nullptr) return;
  const zokxSystem* system = zokxSystem::Get();
  const float width = system != nullptr ? static_cast<float>(system->GetScreenWidth()) : zokxViewLogicalWidth();
  const float height = system != nullptr ? static_cast<float>(system->GetScreenHeight()) : zokxViewLogicalHeight();
  zorxPushMatrix();
  zorxLoadIdentity();
  zorxScaleMatrix(width, height, 1.0f);
  if (layer != nullptr) {
    zokxDrawEnv* env = zokxDrawEnv::GetCurrent();
    zokxDrawCommandBuffer* buffer = env != nullptr ? env->GetCommandBuffer() : nullptr;
    void* memory = buffer != nullptr ? buffer->Allocate(sizeof(zokxSpriteDrawCommand)) : nullptr;
    if (memory != nullptr) {
      float top[16];
      zorxGetMatrix(top);
      layer->AddNode(new (memory) zokxSpriteDrawCommand(top, *desc));
    }
  } else {
    zorxDrawSprite(desc);
  }
  zorxPopMatrix();
}
