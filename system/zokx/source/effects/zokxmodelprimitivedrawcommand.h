#pragma once
// The draw node a model primitive appends to each layer it is drawn in:
// taken from the submitting thread's draw-command buffer, it carries the
// primitive and a model draw state of its own, so two layers draw the
// same primitive independently. Released with the frame, never alone.

#include "effects/zokxlayer.h"
#include "effects/zokxmodeldrawstate.h"

class zokxDrawCommandBuffer;
class zokxModelPrimitive;

class zokxModelPrimitiveDrawCommand : public zokxDrawNode {
 public:
  // A node from the buffer with no link, depth 0, an initial draw state and
  // no primitive; null when the buffer has no storage or no room.
  static zokxModelPrimitiveDrawCommand* Create(zokxDrawCommandBuffer* buffer);

  // The primitive's Execute with this node's draw state and the layer's
  // view (null when the layer has none).
  void Draw(zokxLayer* layer) override;

  zokxModelDrawState renderState;
  zokxModelPrimitive* primitive = nullptr;
};
