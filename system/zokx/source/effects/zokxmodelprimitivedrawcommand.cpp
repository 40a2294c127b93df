#include "effects/zokxmodelprimitivedrawcommand.h"

#include <new>

#include "effects/zokxdrawcommandbuffer.h"
#include "model/zokxmodelprimitive.h"

zokxModelPrimitiveDrawCommand* zokxModelPrimitiveDrawCommand::Create(zokxDrawCommandBuffer* buffer) {
  void* memory = buffer != nullptr ? buffer->Allocate(sizeof(zokxModelPrimitiveDrawCommand)) : nullptr;
  if (memory == nullptr) return nullptr;
  auto* node = new (memory) zokxModelPrimitiveDrawCommand();
  zokxModelDrawState::Init(&node->renderState);
  return node;
}

void zokxModelPrimitiveDrawCommand::Draw(zokxLayer* layer) {
  if (primitive != nullptr) primitive->Execute(&renderState, layer != nullptr ? layer->GetView() : nullptr);
}
