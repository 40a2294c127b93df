#pragma once
// The draw node a model primitive appends to each layer it is drawn in:
// taken from the submitting thread's draw-command buffer, it carries the
// primitive and a per-draw shader record of its own, so two layers draw
// the same primitive independently. Released with the frame, never alone.

#include "effects/zokxlayer.h"
#include "effects/zokxshadermanager.h"

class zokxDrawCommandBuffer;
class zokxModelPrimitive;

class zokxModelPrimitiveDrawCommand : public zokxDrawNode {
 public:
  // A node from the buffer with no link, depth 0, a reset render state and
  // no primitive; null when the buffer has no storage or no room.
  static zokxModelPrimitiveDrawCommand* Create(zokxDrawCommandBuffer* buffer);

  // The primitive's state draw with this node's render state and the
  // layer's view (null when the layer has none).
  void Draw(zokxLayer* layer) override;

  zokxShaderDrawInputs renderState;
  zokxModelPrimitive* primitive = nullptr;
};
