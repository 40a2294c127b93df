#include "render/zokxscreenfit.h"

#include <algorithm>

#include "effects/zokxlayerpassops.h"
#include "effects/zokxrendertexture.h"
#include "zokxsystem.h"

namespace {

constexpr float kVirtualWidth = 1280.0f;
constexpr float kVirtualHeight = 720.0f;
constexpr float kSmallestBar = 0.1f;
constexpr float kOrthoNear = 1.0f;
constexpr float kOrthoFar = 524288.0f;
constexpr uint32_t kPresentFlags = 3680;  // stage 2, depth always, no depth write, linear, colour
constexpr uint32_t kCopyFlags = 1600;     // depth always, no depth write, linear

// Bars (t horizontal total, u vertical total) and cuts (w horizontal, v
// vertical) of a ratio F = D / E, then the two rectangles.
void Finish(zokxScreenFit* r, const zokxScreenSizes& s, float d, float e) {
  float t = 0, u = 0, w = 0, v = 0;
  const float f = e != 0.0f ? d / e : 1.0f;
  if (r->mode == zokxScreenFit::kFit) {
    if (f < 1.0f) t = s.screenWidth - d * s.screenWidth / e;
    if (f > 1.0f) u = s.screenHeight - e * s.screenHeight / d;
  } else if (r->mode == zokxScreenFit::kFill) {
    if (f > 1.0f) w = s.renderWidth - e * s.renderWidth / d;
    if (f < 1.0f) v = s.renderHeight - d * s.renderHeight / e;
  }
  r->screenX = t / 2;
  r->screenY = u / 2;
  r->screenWidth = s.screenWidth - t;
  r->screenHeight = s.screenHeight - u;
  r->renderX = w / 2;
  r->renderY = v / 2;
  r->renderHeight = s.renderHeight - v;
  r->renderWidth = s.renderWidth - w;
}

// The record's left and top edges on the screen.
float Left(const zokxScreenFit* r, const zokxScreenSizes& s) { return std::max(0.0f, s.offsetX + r->screenX); }
float Top(const zokxScreenFit* r, const zokxScreenSizes& s) { return std::max(0.0f, s.offsetY + r->screenY); }

int32_t SceneColourTarget() {
  const zokxSystem* system = zokxSystem::Get();
  const zokxRenderTexture* scene = system != nullptr ? system->GetSceneTarget() : nullptr;
  return scene != nullptr ? scene->GetTargetId(0) : -1;
}

}  // namespace

zokxScreenSizes zokxScreenSizes::FromSystem() {
  zokxScreenSizes s;
  const zokxSystem* system = zokxSystem::Get();
  if (system == nullptr) return s;
  s.screenWidth = static_cast<float>(system->GetScreenWidth());
  s.screenHeight = static_cast<float>(system->GetScreenHeight());
  s.renderWidth = static_cast<float>(system->GetRenderWidth());
  s.renderHeight = static_cast<float>(system->GetRenderHeight());
  s.offsetX = system->screenOffset[0];
  s.offsetY = system->screenOffset[1];
  s.windowWidth = static_cast<float>(system->GetWindowWidth());
  s.windowHeight = static_cast<float>(system->GetWindowHeight());
  return s;
}

void zokxScreenFit::Compute(zokxScreenFit* r, uint16_t a, uint16_t b, uint16_t c, uint16_t d, int32_t mode, uint16_t e,
                            uint16_t f) {
  Compute(r, zokxScreenSizes::FromSystem(), a, b, c, d, mode, e, f);
}

void zokxScreenFit::Compute(zokxScreenFit* r, const zokxScreenSizes& s, uint16_t a, uint16_t b, uint16_t c, uint16_t d,
                            int32_t mode, uint16_t e, uint16_t f) {
  if (r == nullptr) return;
  r->mode = mode;
  r->contentWidth = c;
  r->contentHeight = d;
  r->clientWidth = e;
  r->clientHeight = f;
  const float aspect = e != 0 && f != 0 && s.screenHeight != 0.0f ? (f * s.screenWidth) / (e * s.screenHeight) : 1.0f;
  const float dd = static_cast<float>(a) * d * aspect;
  const float ee = static_cast<float>(b) * c;
  Finish(r, s, dd, ee);
}

void zokxScreenFit::ComputeForWindow(zokxScreenFit* r, uint16_t a, uint16_t b, int32_t mode) {
  ComputeForWindow(r, zokxScreenSizes::FromSystem(), a, b, mode);
}

void zokxScreenFit::ComputeForWindow(zokxScreenFit* r, const zokxScreenSizes& s, uint16_t a, uint16_t b, int32_t mode) {
  if (r == nullptr) return;
  r->mode = mode;
  r->contentWidth = a;
  r->contentHeight = b;
  r->clientWidth = r->clientHeight = 0;
  // The ratio of the window's height-to-width to the content's, as Compute
  // forms it from the client size: a window taller than the content gets
  // bars above and below, a wider one bars at the sides.
  Finish(r, s, s.windowHeight * a, s.windowWidth * b);
}

void zokxScreenFit::Present(const zokxScreenFit* r) { Present(r, zokxScreenSizes::FromSystem(), SceneColourTarget()); }

void zokxScreenFit::Present(const zokxScreenFit* r, const zokxScreenSizes& s, int32_t source) {
  if (r == nullptr) return;
  zokxRenderTexture::SetCurrentCopy(0);
  const zokxLayerPassOps& ops = zokxGetLayerPassOps();
  const float left = Left(r, s), top = Top(r, s);
  const float right = std::min(s.screenWidth, s.offsetX + r->screenX + r->screenWidth);
  const float bottom = std::min(s.screenHeight, s.offsetY + r->screenY + r->screenHeight);
  struct Bar {
    float x, y, w, h;
  };
  const Bar bars[4] = {{left, 0, right - left, top},
                       {left, bottom, right - left, s.screenHeight - bottom},
                       {0, 0, left, s.screenHeight},
                       {right, 0, s.screenWidth - right, s.screenHeight}};
  // Screen units onto the back buffer.
  const float kx = s.backWidth > 0.0f && s.screenWidth > 0.0f ? s.backWidth / s.screenWidth : 1.0f;
  const float ky = s.backHeight > 0.0f && s.screenHeight > 0.0f ? s.backHeight / s.screenHeight : 1.0f;
  for (const Bar& bar : bars) {
    if (bar.w <= kSmallestBar || bar.h <= kSmallestBar) continue;
    ops.setBackBufferTarget();
    ops.setViewport(bar.x * kx, bar.y * ky, bar.w * kx, bar.h * ky, 0.0f, 1.0f);
    ops.beginSequence();
    ops.setClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    ops.clear(1);
    ops.nextSequence();
  }
  ops.setBackBufferTarget();
  ops.setViewport(0, 0, s.screenWidth * kx, s.screenHeight * ky, 0.0f, 1.0f);
  ops.beginSequence();
  ops.setIdentityView();
  ops.loadIdentity();
  // The image lies at depth 0: a projection whose depth range holds it, for
  // this sprite only.
  float projection[16];
  ops.getProjection(projection);
  ops.setOrthoProjection(-1.0f, 1.0f, -1.0f, 1.0f, -1.0f, 1.0f);
  if (source != -1 && r->renderWidth > 0.0f && r->renderHeight > 0.0f) {
    zokxLayerSpriteDesc sprite;
    sprite.position[0] = (s.offsetX + r->screenX) * kx;
    sprite.position[1] = (s.offsetY + r->screenY) * ky;
    sprite.origin[0] = r->renderX;
    sprite.origin[1] = r->renderY;
    sprite.size[0] = r->renderWidth;
    sprite.size[1] = r->renderHeight;
    sprite.scale[0] = r->screenWidth * kx / r->renderWidth;
    sprite.scale[1] = r->screenHeight * ky / r->renderHeight;
    sprite.colour[0] = sprite.colour[1] = sprite.colour[2] = sprite.colour[3] = 1.0f;
    sprite.flags = kPresentFlags;
    sprite.textureId = static_cast<uint32_t>(source);
    ops.drawSprite(sprite);
  }
  ops.setProjection(projection);
  ops.nextSequence();
  zokxRenderTexture::SetCurrentCopy(0);
}

void zokxScreenFit::MapPoint(const zokxScreenFit* r, float* x, float* y) {
  MapPoint(r, zokxScreenSizes::FromSystem(), x, y);
}

void zokxScreenFit::MapPoint(const zokxScreenFit* r, const zokxScreenSizes& s, float* x, float* y) {
  if (r == nullptr || x == nullptr || y == nullptr || r->clientWidth == 0 || r->clientHeight == 0) return;
  if (r->screenWidth <= 0.0f || r->screenHeight <= 0.0f) return;
  *x = ((s.screenWidth / r->clientWidth) * *x - Left(r, s)) * kVirtualWidth / r->screenWidth;
  *y = ((s.screenHeight / r->clientHeight) * *y - Top(r, s)) * kVirtualHeight / r->screenHeight;
}

void zokxCopySceneToTexture(zokxRenderTexture* texture, int32_t mode) {
  const zokxSystem* system = zokxSystem::Get();
  const float rw = system != nullptr ? static_cast<float>(system->GetRenderWidth()) : 0.0f;
  const float rh = system != nullptr ? static_cast<float>(system->GetRenderHeight()) : 0.0f;
  zokxCopySceneToTexture(texture, mode, SceneColourTarget(), rw, rh);
}

void zokxCopySceneToTexture(zokxRenderTexture* texture, int32_t mode, int32_t source, float rw, float rh) {
  if (texture == nullptr) return;
  const float tw = static_cast<float>(texture->GetWidth()), th = static_cast<float>(texture->GetHeight());
  const zokxLayerPassOps& ops = zokxGetLayerPassOps();
  ops.setRenderTarget(texture->GetTargetId(0));
  ops.setViewport(0, 0, tw, th, 0.0f, 1.0f);
  ops.beginSequence();
  if (mode == 1) {
    ops.setClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    ops.clear(1);
    // Red, green and blue only: the white clear's alpha stays.
    ops.setTargetWriteMask(0, 7, zokxStageFirst);
  }
  // The copy lies at depth 100, inside the depth range of full-screen passes.
  float projection[16];
  ops.getProjection(projection);
  ops.setOrthoProjection(-1.0f, 1.0f, -1.0f, 1.0f, kOrthoNear, kOrthoFar);
  if (source != -1 && rw > 0.0f && rh > 0.0f) {
    zokxLayerSpriteDesc sprite;
    sprite.position[2] = 100.0f;
    sprite.size[0] = rw;
    sprite.size[1] = rh;
    sprite.scale[0] = tw / rw;
    sprite.scale[1] = th / rh;
    sprite.colour[0] = sprite.colour[1] = sprite.colour[2] = sprite.colour[3] = 1.0f;
    sprite.flags = kCopyFlags;
    sprite.textureId = static_cast<uint32_t>(source);
    ops.drawSprite(sprite);
  }
  ops.setProjection(projection);
  if (mode == 1) ops.setTargetWriteMask(0, 15, zokxStageFirst);
  ops.nextSequence();
  ops.setDefaultRenderTarget();
}
