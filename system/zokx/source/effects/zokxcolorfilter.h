#pragma once
// Colour filters as the layer machinery draws them: the filter base with its
// switches and the layer node that draws a manager's filter list inside a
// render layer.

#include <cstdint>

#include "effects/zokxlayer.h"
#include "std/zokxlist.h"

class zokxColorFilter {
 public:
  virtual ~zokxColorFilter() = default;
  virtual void Update() {}
  virtual void Draw() {}

  // Draws when the draw switch is 1 and the calling thread's current layer
  // reference has a secondary layer (the layer screen-space draws go to now)
  // that its selector selects at opacity 1.
  void DrawIfEnabled();

  int32_t kind = 0;
  int32_t priority = 0;  // order key: higher draws first
  int32_t state = 1;     // 1 while alive; otherwise deleted at the next update
  int32_t updateSwitch = 1;
  int32_t drawSwitch = 1;
};

using zokxColorFilterList = zokxList<zokxColorFilter*>;

// 0, 2 and 3 stay; every other mode is 1. The gradient filters store their
// blend mode through it.
int32_t zokxFilterBlendMode(int32_t mode);

// Draws a colour filter list when its layer draws its nodes. Lives in a draw
// command buffer.
class zokxColorFilterDrawCommand : public zokxDrawNode {
 public:
  void Draw(zokxLayer* layer) override;
  zokxColorFilterList* list = nullptr;
};
