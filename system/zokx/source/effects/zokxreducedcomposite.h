#pragma once
// Draws an image rendered at reduced resolution (with its own reduced depth)
// back over the full-resolution scene as one sprite. Its shader reads both
// depth buffers, so that reduced samples can be matched to the full-size
// pixels they cover. The reduced layer fills one on the stack and draws it.

#include <cstdint>

// Shader ids of the composite in the post-effect pack.
enum : int32_t {
  kZokxShaderReducedComposite = 0x11000015,
  kZokxShaderReducedCompositeBlend = 0x11000016,  // mode 2
  kZokxShaderReducedCompositeVariant = 0x11000017,
};

class zokxReducedComposite {
 public:
  zokxReducedComposite() = default;
  virtual ~zokxReducedComposite() = default;

  // The shader and sprite flags the mode and the variant choose.
  int32_t GetShader() const;
  uint32_t GetSpriteFlags() const;
  // Sets the shader's parameters and draws the sprite over the rectangle.
  void Draw();

  float x = 0.0f, y = 0.0f, width = 1.0f, height = 1.0f;  // destination, in pixels
  float colour[4] = {0.0f, 0.0f, 0.0f, 0.0f};             // sprite colour and "bgcolor"
  int32_t textureId = 0;                                  // the reduced colour
  int32_t effectTextureId = 0;                            // "texEffect": the reduced second colour
  int32_t reducedDepthId = 0;                             // "texZ"
  float sizeZ = 0.0f, sizeW = 0.0f;                       // third and fourth of "size"
  float reducedWidth = 0.0f, reducedHeight = 0.0f;
  int32_t fullDepthId = 0;  // "texFullZ"
  float fullSizeZ = 0.0f, fullSizeW = 0.0f, fullWidth = 0.0f, fullHeight = 0.0f;
  float fullOffsetX = 0.0f, fullOffsetY = 0.0f, fullScaleWidth = 0.0f, fullScaleHeight = 0.0f;
  uint32_t extraFlags = 0;  // ORed into the sprite flags
  float sourceOrigin[2] = {0.5f, 0.5f};
  int32_t variant = 0;  // 1: the variant shader
  int32_t mode = 1;     // 0-3
};
