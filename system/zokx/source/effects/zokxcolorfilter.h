#pragma once
// Colour filters as the layer machinery draws them: the filter base with its
// switches and the layer node that draws a manager's filter list inside a
// render layer.

#include <cstdint>

#include "effects/zokxlayer.h"
#include "std/zokxlist.h"

// 0, 2 and 3 stay; every other mode is 1. The gradient filters store their
// blend mode through it.
int32_t zokxFilterBlendMode(int32_t mode);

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

// A radial colour gradient over the screen (kind 1): the centre colour at
// the centre in screen UV, the inner colour up to the threshold of the
// distance to the farthest corner, the outer colour beyond.
class zokxColorFilterRadial : public zokxColorFilter {
 public:
  zokxColorFilterRadial() { kind = 1; }
  // Records nothing while the three alpha values sum to 0 or less.
  void Draw() override;
  // 0, 2 and 3 stay; any other mode becomes 1.
  void SetBlendMode(int32_t mode) { blendMode = zokxFilterBlendMode(mode); }
  void SetCenter(float x, float y) {
    center[0] = x;
    center[1] = y;
  }
  void SetSize(float x, float y) {
    size[0] = x;
    size[1] = y;
  }
  void SetColors(const float centre[4], const float inner[4], const float outer[4]);
  void SetThreshold(float value) { threshold = value; }

  float center[2] = {0.5f, 0.5f};  // the direction of a linear filter
  float size[2] = {1.0f, 1.0f};
  float colorCenter[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  float colorInner[4] = {0.5f, 0.5f, 0.5f, 0.2f};
  float colorOuter[4] = {1.0f, 1.0f, 1.0f, 0.4f};
  float threshold = 0.5f;
  int32_t blendMode = 1;

 protected:
  bool Visible() const { return colorCenter[3] + colorInner[3] + colorOuter[3] > 0.0f; }
};

// A linear colour gradient across the screen along a direction (kind 2);
// the size pair is not used.
class zokxColorFilterLinear : public zokxColorFilterRadial {
 public:
  zokxColorFilterLinear() { kind = 2; }
  void Draw() override;
};

// A noise overlay tinted by the colour (kind 3).
class zokxColorFilterNoise : public zokxColorFilter {
 public:
  zokxColorFilterNoise() { kind = 3; }
  // Records nothing while the colour's alpha is 0 or less.
  void Draw() override;
  void SetColor(float r, float g, float b, float a) {
    color[0] = r;
    color[1] = g;
    color[2] = b;
    color[3] = a;
  }

  float color[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  int32_t textureId = -1;
};

// A pattern texture overlay masked by the scene's mask plane (kind 4).
class zokxColorFilterPattern : public zokxColorFilterNoise {
 public:
  zokxColorFilterPattern() { kind = 4; }
  void Draw() override;
};

using zokxColorFilterList = zokxList<zokxColorFilter*>;

// Draws a colour filter list when its layer draws its nodes. Lives in a draw
// command buffer.
class zokxColorFilterDrawCommand : public zokxDrawNode {
 public:
  void Draw(zokxLayer* layer) override;
  zokxColorFilterList* list = nullptr;
};
