#include "effects/zokxreducedcomposite.h"

#include "effects/zokxlayerpassops.h"

namespace {

struct ModeRow {
  uint32_t bits;
  int32_t shader;
};
constexpr ModeRow kModes[4] = {{0, kZokxShaderReducedComposite},
                               {0x40, kZokxShaderReducedComposite},
                               {0x200000, kZokxShaderReducedCompositeBlend},
                               {0x400000, kZokxShaderReducedComposite}};

ModeRow Row(int32_t mode) { return mode >= 0 && mode <= 3 ? kModes[mode] : ModeRow{0, kZokxShaderReducedComposite}; }

// Sampler words: the reduced colour filtered, the depths clamped and point
// sampled.
constexpr uint32_t kEffectSampler = 0x33;
constexpr uint32_t kDepthSampler = 0x11033;

constexpr float kOrthoNear = 1.0f;
constexpr float kOrthoFar = 524288.0f;

float Ratio(float a, float b) { return b != 0.0f ? a / b : 0.0f; }

}  // namespace

int32_t zokxReducedComposite::GetShader() const {
  return variant == 1 ? kZokxShaderReducedCompositeVariant : Row(mode).shader;
}

uint32_t zokxReducedComposite::GetSpriteFlags() const {
  return (variant == 1 ? 0x4400u : 0x4600u) | extraFlags | Row(mode).bits;
}

void zokxReducedComposite::Draw() {
  const zokxLayerPassOps& ops = zokxGetLayerPassOps();
  const int32_t shader = GetShader();
  const float size[4] = {Ratio(reducedWidth, width), Ratio(reducedHeight, height), sizeZ, sizeW};
  ops.setShaderParam(shader, "size", size);
  ops.setShaderTexture(shader, "texEffect", effectTextureId, kEffectSampler);
  ops.setShaderParam(shader, "bgcolor", colour);
  const float fullTexture[4] = {fullWidth, fullHeight, fullSizeZ, fullSizeW};
  ops.setShaderParam(shader, "texSizeFullDepth", fullTexture);
  const float fullDepth[4] = {Ratio(fullScaleWidth, width), Ratio(fullScaleHeight, height), fullOffsetX, fullOffsetY};
  ops.setShaderParam(shader, "sizeFullDepth", fullDepth);
  ops.setShaderTexture(shader, "texZ", reducedDepthId, kDepthSampler);
  ops.setShaderTexture(shader, "texFullZ", fullDepthId, kDepthSampler);

  zokxLayerSpriteDesc sprite;
  sprite.position[0] = x;
  sprite.position[1] = y;
  sprite.position[2] = 300.0f;
  sprite.origin[0] = sourceOrigin[0];
  sprite.origin[1] = sourceOrigin[1];
  sprite.size[0] = width;
  sprite.size[1] = height;
  for (int i = 0; i < 4; ++i) sprite.colour[i] = colour[i];
  sprite.flags = GetSpriteFlags();
  sprite.textureId = static_cast<uint32_t>(textureId);
  sprite.shader = shader;
  // The layer's pass has applied its view; the sprite is placed in pixels
  // under an orthographic projection of the rectangle (a perspective
  // projection would divide it by its depth), which is put back afterwards.
  float projection[16];
  ops.getProjection(projection);
  ops.setOrthoProjection(0.0f, width > 0.0f ? width : 1.0f, 0.0f, height > 0.0f ? height : 1.0f, kOrthoNear, kOrthoFar);
  ops.pushMatrix();
  ops.loadIdentity();
  ops.drawSprite(sprite);
  ops.popMatrix();
  ops.setProjection(projection);
}
