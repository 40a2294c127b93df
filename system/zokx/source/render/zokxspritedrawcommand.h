#pragma once
// A screen-aligned sprite, drawn at once or recorded into a layer: the
// matrix stack is scaled to the screen size around it, so sprite positions
// and sizes are fractions of the screen.

#include "effects/zokxlayer.h"
#include "renderbridge/zorxsprite.h"

// The recorded form: the matrix current when it was recorded and a copy of
// the sprite description; drawn when its layer draws.
class zokxSpriteDrawCommand : public zokxDrawNode {
 public:
  zokxSpriteDrawCommand(const float* matrix, const zorxSpriteDesc& desc);
  void Draw(zokxLayer* layer) override;

  float matrix[16];
  zorxSpriteDesc desc;
};

// With a layer, records the sprite into it from the calling thread's draw
// command buffer (nothing when the buffer is missing or full); without one,
// draws it now.
void zokxDrawScreenSprite(const zorxSpriteDesc* desc, zokxLayer* layer);
