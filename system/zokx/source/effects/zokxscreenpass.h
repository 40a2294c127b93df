#pragma once
// Small building blocks the render passes share: screen passes that each
// record one screen-aligned sprite (or one clear) through the layer pass
// operations, the render-state function commands that change blend and
// stencil state on the render thread between two draws, and the colour
// filters' texture id.
//
// Post-effect shaders are named by ids 0x11000000 + n of the post-effect
// shader pack; their parameters are set by name just before the sprite.

#include <cstdint>

class rxDevice;
namespace gpu {
class Device;
}

// Shader ids of the post-effect pack.
enum : int32_t {
  kZokxShaderGlareBlur = 0x11000001,
  kZokxShaderDownsample = 0x11000004,
  kZokxShaderFillColor = 0x11000007,
  kZokxShaderBlur = 0x1100000a,
  kZokxShaderCopyRect = 0x11000014,
  kZokxShaderFilterRadial = 0x11000026,
  kZokxShaderFilterLinear = 0x11000027,
  kZokxShaderFilterNoise = 0x11000028,
  kZokxShaderFilterPattern = 0x1100002a,
};

// ---- screen passes ----
// Binds the target, clears the rectangle's colour to (0, 0, 0, 0) in its
// own sequence and returns to the default target.
void zokxFilterClearRect(int32_t targetId, float x, float y, float width, float height);
// Fills the current viewport of the current target with the colour.
void zokxFilterFillColor(float r, float g, float b, float a);
// Draws the source rectangle at (u, v) of the texture at (x, y), width x
// height, scaled; bilinear when the switch is non-zero.
void zokxFilterBlit(int32_t texture, float x, float y, float width, float height, float scaleX, float scaleY,
                    int32_t bilinear, float u, float v);
// Copies the source rectangle of the texture over the destination rectangle
// of the current target with the copy shader.
void zokxFilterCopyRect(float x, float y, float width, float height, int32_t texture, float sourceX, float sourceY,
                        float sourceWidth, float sourceHeight);
// Down-samples the source rectangle into the target's rectangle, in its own
// sequence.
void zokxFilterDownsample(int32_t targetId, float x, float y, float width, float height, int32_t texture, float sourceX,
                          float sourceY, float sourceWidth, float sourceHeight);
// One blur pass of the source rectangle into the target's rectangle, with
// the blur step (blurX, blurY) in source pixels.
void zokxFilterBlurPass(int32_t targetId, float x, float y, float width, float height, int32_t texture, float sourceX,
                        float sourceY, float sourceWidth, float sourceHeight, float blurX, float blurY);
// One glare streak pass along the integer direction.
void zokxFilterGlareBlur(int32_t targetId, float x, float y, float width, float height, int32_t texture, float sourceX,
                         float sourceY, float sourceWidth, float sourceHeight, int32_t directionX, int32_t directionY);

// ---- render-state function commands (render thread) ----
// Each takes a pointer to its argument pair {render target, value}.
// Bit 0 of the target's blend word := value != 0.
void zokxRsSetBlendEnable(rxDevice* device, gpu::Device* gpu, void* argument);
// Bits 27-34 of the target's blend word := the mask (1 red, 2 green, 4 blue,
// 8 alpha).
void zokxRsSetWriteMask(rxDevice* device, gpu::Device* gpu, void* argument);
// Stencil off: comparison always and pass operation keep on both faces.
void zokxRsStencilOff(rxDevice* device, gpu::Device* gpu, void* argument);
// Stencil on with reference 255 and comparison not-equal: pixels whose
// stencil value is 255 are rejected.
void zokxRsStencilTest(rxDevice* device, gpu::Device* gpu, void* argument);
// Stencil on, write mask 0xff, reference 255, comparison always, pass
// operation replace: every drawn pixel sets its stencil value to 255.
void zokxRsStencilWrite(rxDevice* device, gpu::Device* gpu, void* argument);
// The fixed argument pair {target 0-7, value 0-15} the commands are queued
// with (they outlive every frame); null outside those ranges.
const int32_t* zokxRsArgument(int32_t target, int32_t value);

// ---- colour filter texture ----
// One process-wide texture id (-1 none) the colour filters sample.
void zokxSetColorFilterTexture(int32_t textureId);
int32_t zokxGetColorFilterTexture();
