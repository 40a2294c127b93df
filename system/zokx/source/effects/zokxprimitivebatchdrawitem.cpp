#include "effects/zokxprimitivebatchdrawitem.h"

#include <new>

#include "effects/zokxdrawcommandbuffer.h"
#include "model/zokxmodelprimitivebatch.h"

zokxPrimitiveBatchDrawItem* zokxPrimitiveBatchDrawItem::Create(zokxDrawCommandBuffer* buffer) {
  void* memory = buffer != nullptr ? buffer->Allocate(sizeof(zokxPrimitiveBatchDrawItem)) : nullptr;
  if (memory == nullptr) return nullptr;
  auto* node = new (memory) zokxPrimitiveBatchDrawItem();
  zokxModelDrawState::Init(&node->renderState);
  return node;
}

void zokxPrimitiveBatchDrawItem::Draw(zokxLayer* layer) {
  if (batch != nullptr) batch->Execute(&renderState, layer != nullptr ? layer->GetView() : nullptr);
}
