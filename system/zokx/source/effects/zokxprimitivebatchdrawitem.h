#pragma once
// The draw node a primitive batch appends to each layer it is drawn in:
// taken from the submitting thread's draw-command buffer, it carries the
// batch and a model draw state of its own. Released with the frame, never
// alone.

#include "effects/zokxlayer.h"
#include "effects/zokxmodeldrawstate.h"

class zokxDrawCommandBuffer;
class zokxModelPrimitiveBatch;

class zokxPrimitiveBatchDrawItem : public zokxDrawNode {
 public:
  // A node from the buffer with no link, depth 0, an initial draw state and
  // no batch; null when the buffer has no storage or no room.
  static zokxPrimitiveBatchDrawItem* Create(zokxDrawCommandBuffer* buffer);

  // The batch's Execute with this node's draw state and the layer's view
  // (null when the layer has none).
  void Draw(zokxLayer* layer) override;

  zokxModelDrawState renderState;
  zokxModelPrimitiveBatch* batch = nullptr;
};
