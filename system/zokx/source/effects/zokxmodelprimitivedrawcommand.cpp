#include "effects/zokxmodelprimitivedrawcommand.h"

#include <new>

#include "effects/zokxdrawcommandbuffer.h"
#include "model/zokxmodelprimitive.h"

zokxModelPrimitiveDrawCommand* zokxModelPrimitiveDrawCommand::Create(zokxDrawCommandBuffer* buffer) {
  void* memory = buffer != nullptr ? buffer->Allocate(sizeof(zokxModelPrimitiveDrawCommand)) : nullptr;
  return memory != nullptr ? new (memory) zokxModelPrimitiveDrawCommand() : nullptr;
}

void zokxModelPrimitiveDrawCommand::Draw(zokxLayer* layer) {
  if (primitive != nullptr) primitive->DrawWithState(&renderState, layer != nullptr ? layer->GetView() : nullptr);
}
