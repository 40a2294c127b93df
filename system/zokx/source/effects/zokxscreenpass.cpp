#include "effects/zokxscreenpass.h"

#include <atomic>

#include "effects/zokxlayerpassops.h"
#include "state/rxrenderstatedesc.h"

namespace {

constexpr float kPassDepth = 300.0f;
std::atomic<int32_t> g_colorFilterTexture{-1};

// {target, value} for every target 0-7 and value 0-15.
struct ArgumentTable {
  int32_t pairs[8][16][2];
  ArgumentTable() {
    for (int32_t t = 0; t < 8; ++t)
      for (int32_t v = 0; v < 16; ++v) {
        pairs[t][v][0] = t;
        pairs[t][v][1] = v;
      }
  }
};
const ArgumentTable kArguments;

zokxLayerSpriteDesc PassSprite(float x, float y, float width, float height, uint32_t flags, int32_t texture,
                               int32_t shader) {
  zokxLayerSpriteDesc s;
  s.position[0] = x;
  s.position[1] = y;
  s.position[2] = kPassDepth;
  s.size[0] = width;
  s.size[1] = height;
  s.colour[0] = s.colour[1] = s.colour[2] = s.colour[3] = 1.0f;
  s.flags = flags;
  s.textureId = static_cast<uint32_t>(texture);
  s.shader = shader;
  return s;
}

// The destination rectangle scaled onto the source rectangle, and the
// source origin, in source pixels.
void SetSize(const zokxLayerPassOps& ops, int32_t shader, float width, float height, float sx, float sy, float sw,
             float sh) {
  const float size[4] = {width != 0.0f ? sw / width : 0.0f, height != 0.0f ? sh / height : 0.0f, sx, sy};
  ops.setShaderParam(shader, "size", size);
}

void Draw(const zokxLayerPassOps& ops, const zokxLayerSpriteDesc& sprite, bool push) {
  if (push) ops.pushMatrix();
  ops.loadIdentity();
  ops.drawSprite(sprite);
  if (push) ops.popMatrix();
}

// Binds the target, sets the viewport and begins a sequence; the pass's
// sprite covers the viewport; then the next sequence and the default target.
void TargetPass(int32_t targetId, float x, float y, float width, float height, const zokxLayerSpriteDesc& sprite,
                bool push, void (*params)(const zokxLayerPassOps&, const void*), const void* data) {
  const zokxLayerPassOps& ops = zokxGetLayerPassOps();
  ops.setRenderTarget(targetId);
  ops.setViewport(x, y, width, height, 0.0f, 1.0f);
  ops.beginSequence();
  params(ops, data);
  Draw(ops, sprite, push);
  ops.nextSequence();
  ops.setDefaultRenderTarget();
}

struct RectParams {
  int32_t shader;
  float width, height, sx, sy, sw, sh;
  float extra[4];
  const char* extraName;
};
void SetRectParams(const zokxLayerPassOps& ops, const void* data) {
  const RectParams& p = *static_cast<const RectParams*>(data);
  SetSize(ops, p.shader, p.width, p.height, p.sx, p.sy, p.sw, p.sh);
  ops.setShaderParam(p.shader, p.extraName, p.extra);
}

rxRenderStateDesc* Global() { return rxGlobalRenderState(); }

}  // namespace

void zokxFilterClearRect(int32_t targetId, float x, float y, float width, float height) {
  const zokxLayerPassOps& ops = zokxGetLayerPassOps();
  ops.setRenderTarget(targetId);
  ops.setViewport(x, y, width, height, 0.0f, 1.0f);
  ops.beginSequence();
  ops.setClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  ops.clear(1);
  ops.nextSequence();
  ops.setDefaultRenderTarget();
}

void zokxFilterFillColor(float r, float g, float b, float a) {
  const zokxLayerPassOps& ops = zokxGetLayerPassOps();
  float viewport[6] = {};
  ops.getViewport(viewport);
  const zokxLayerSpriteDesc sprite = PassSprite(0, 0, viewport[2], viewport[3], 0x4600, -1, kZokxShaderFillColor);
  const float colour[4] = {r, g, b, a};
  ops.setShaderParam(kZokxShaderFillColor, "clear_color", colour);
  Draw(ops, sprite, true);
}

void zokxFilterBlit(int32_t texture, float x, float y, float width, float height, float scaleX, float scaleY,
                    int32_t bilinear, float u, float v) {
  const zokxLayerPassOps& ops = zokxGetLayerPassOps();
  zokxLayerSpriteDesc sprite = PassSprite(x, y, width, height, bilinear != 0 ? 0x640 : 0x600, texture, -1);
  sprite.scale[0] = scaleX;
  sprite.scale[1] = scaleY;
  sprite.origin[0] = u;
  sprite.origin[1] = v;
  Draw(ops, sprite, true);
}

void zokxFilterCopyRect(float x, float y, float width, float height, int32_t texture, float sourceX, float sourceY,
                        float sourceWidth, float sourceHeight) {
  const zokxLayerPassOps& ops = zokxGetLayerPassOps();
  const zokxLayerSpriteDesc sprite = PassSprite(x, y, width, height, 0x4000, texture, kZokxShaderCopyRect);
  SetSize(ops, kZokxShaderCopyRect, width, height, sourceX, sourceY, sourceWidth, sourceHeight);
  Draw(ops, sprite, true);
}

void zokxFilterDownsample(int32_t targetId, float x, float y, float width, float height, int32_t texture, float sourceX,
                          float sourceY, float sourceWidth, float sourceHeight) {
  const RectParams p{kZokxShaderDownsample, width,        height,       sourceX, sourceY,
                     sourceWidth,           sourceHeight, {1, 0, 0, 0}, "param"};
  TargetPass(targetId, x, y, width, height, PassSprite(0, 0, width, height, 0x4640, texture, kZokxShaderDownsample),
             true, &SetRectParams, &p);
}

void zokxFilterBlurPass(int32_t targetId, float x, float y, float width, float height, int32_t texture, float sourceX,
                        float sourceY, float sourceWidth, float sourceHeight, float blurX, float blurY) {
  const RectParams p{kZokxShaderBlur,      width, height, sourceX, sourceY, sourceWidth, sourceHeight,
                     {blurX, blurY, 0, 0}, "blur"};
  TargetPass(targetId, x, y, width, height, PassSprite(0, 0, width, height, 0x4660, texture, kZokxShaderBlur), false,
             &SetRectParams, &p);
}

void zokxFilterGlareBlur(int32_t targetId, float x, float y, float width, float height, int32_t texture, float sourceX,
                         float sourceY, float sourceWidth, float sourceHeight, int32_t directionX, int32_t directionY) {
  const RectParams p{kZokxShaderGlareBlur,
                     width,
                     height,
                     sourceX,
                     sourceY,
                     sourceWidth,
                     sourceHeight,
                     {static_cast<float>(directionX), static_cast<float>(directionY), 0, 0},
                     "blur"};
  TargetPass(targetId, x, y, width, height, PassSprite(0, 0, width, height, 0x4660, texture, kZokxShaderGlareBlur),
             true, &SetRectParams, &p);
}

// ---- render-state commands ----

const int32_t* zokxRsArgument(int32_t target, int32_t value) {
  if (target < 0 || target > 7 || value < 0 || value > 15) return nullptr;
  return kArguments.pairs[target][value];
}

void zokxRsSetBlendEnable(rxDevice*, gpu::Device*, void* argument) {
  const int32_t* pair = static_cast<const int32_t*>(argument);
  rxRenderStateDesc* g = Global();
  if (g == nullptr || pair == nullptr || pair[0] < 0 || pair[0] > 7) return;
  uint64_t& word = g->blend[pair[0]];
  word = (word & ~uint64_t{1}) | (pair[1] != 0 ? 1u : 0u);
}

void zokxRsSetWriteMask(rxDevice*, gpu::Device*, void* argument) {
  const int32_t* pair = static_cast<const int32_t*>(argument);
  rxRenderStateDesc* g = Global();
  if (g == nullptr || pair == nullptr || pair[0] < 0 || pair[0] > 7) return;
  uint64_t& word = g->blend[pair[0]];
  word = (word & ~(uint64_t{0xFF} << 27)) | (uint64_t{static_cast<uint8_t>(pair[1])} << 27);
}

namespace {
// Comparison in bits 0-3 and pass operation in bits 12-15 of a face word.
uint16_t Face(uint16_t word, uint16_t comparison, uint16_t pass) {
  return static_cast<uint16_t>((word & ~0xF00Fu) | comparison | (pass << 12));
}
constexpr uint32_t kStencilEnable = 1u << 6;
constexpr uint32_t kStencilWriteMask = 0xFFu << 15;
}  // namespace

void zokxRsStencilOff(rxDevice*, gpu::Device*, void*) {
  rxRenderStateDesc* g = Global();
  if (g == nullptr) return;
  g->depthStencil &= ~kStencilEnable;
  g->stencilFront = Face(g->stencilFront, 7, 0);
  g->stencilBack = Face(g->stencilBack, 7, 0);
}

void zokxRsStencilTest(rxDevice*, gpu::Device*, void*) {
  rxRenderStateDesc* g = Global();
  if (g == nullptr) return;
  g->depthStencil |= kStencilEnable;
  g->stencilRef = 255;
  g->stencilFront = Face(g->stencilFront, 5, 0);
  g->stencilBack = Face(g->stencilBack, 5, 0);
}

void zokxRsStencilWrite(rxDevice*, gpu::Device*, void*) {
  rxRenderStateDesc* g = Global();
  if (g == nullptr) return;
  g->depthStencil |= kStencilEnable | kStencilWriteMask;
  g->stencilRef = 255;
  g->stencilFront = Face(g->stencilFront, 7, 2);
  g->stencilBack = Face(g->stencilBack, 7, 2);
}

void zokxSetColorFilterTexture(int32_t textureId) { g_colorFilterTexture.store(textureId); }
int32_t zokxGetColorFilterTexture() { return g_colorFilterTexture.load(); }
