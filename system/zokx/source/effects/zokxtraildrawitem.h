#pragma once
// The draw node by which a trail's polygon reaches a render layer: taken
// from the draw-command buffer, it carries the trail's polygon description
// and vertices (not owned) and a model draw state that the trail fills with
// its prepared state. When the layer renders it, the polygon is drawn with
// the description's shader under an identity matrix. Released with the
// frame, never alone. Draw and Execute live in render/zokxtraildraw.cpp.

#include <cstdint>

#include "effects/zokxlayer.h"
#include "effects/zokxmodeldrawstate.h"

class zokxDrawCommandBuffer;
class zokxView;
struct zorxPolygonDesc;

class zokxTrailDrawItem : public zokxDrawNode {
 public:
  // A node from the buffer with no link, depth 0, an initial draw state and
  // the given polygon; null when the buffer has no storage or no room (the
  // trail then draws nothing into that layer this frame).
  static zokxTrailDrawItem* Create(zokxDrawCommandBuffer* buffer, const zorxPolygonDesc* desc, const void* vertices,
                                   int32_t vertexCount);

  // Execute with the layer's view (null when the layer has none).
  void Draw(zokxLayer* layer) override;
  // Without a shader manager nothing happens. Otherwise the parameter
  // vector becomes (smallest normal float, 1, 1, value Y kept), the
  // description's shader joins the draw state, the state's constants are
  // bound for the view, and the polygon is drawn under an identity matrix.
  void Execute(const zokxView* view);

  const zorxPolygonDesc* desc = nullptr;
  const void* vertices = nullptr;
  int32_t vertexCount = 0;
  zokxModelDrawState drawState;
};
