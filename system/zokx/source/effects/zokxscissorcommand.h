// Deferred scissor commands: user-interface drawing clips its layers to
// screen rectangles. With a layer, the command is recorded into that layer's
// list (from the calling thread's draw command buffer) and carried out when
// the layer draws; without one it takes effect at once.
#pragma once

#include <cstdint>

#include "effects/zokxlayer.h"

class zokxScissorCommand : public zokxDrawNode {
 public:
  // Full screen.
  explicit zokxScissorCommand(int32_t priority);
  zokxScissorCommand(int32_t x, int32_t y, int32_t width, int32_t height, int32_t priority);
  // Sets the full-screen scissor or the rectangle at the priority.
  void Draw(zokxLayer* layer) override;

  int32_t priority;
  bool fullScreen;
  int32_t rect[4] = {0, 0, 0, 0};
};

// Nothing happens for a layer when the calling thread has no draw command
// buffer or it has no room.
void zokxScissorFullScreen(int32_t priority, zokxLayer* layer);
void zokxScissorRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t priority, zokxLayer* layer);
