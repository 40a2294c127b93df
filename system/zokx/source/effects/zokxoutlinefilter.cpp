#include "effects/zokxoutlinefilter.h"

#include "effects/zokxdrawenv.h"
#include "effects/zokxlayerpassops.h"
#include "effects/zokxmsaaresolve.h"
#include "effects/zokxrendertexture.h"
#include "effects/zokxview.h"
#include "zokxsystem.h"

namespace {

zokxOutlineFilter g_filter;

// Sampler word of the textures the outline shader reads (clamped, point).
constexpr uint32_t kSampler = 0x111222;
constexpr float kOrthoNear = 1.0f;
constexpr float kOrthoFar = 524288.0f;

float ScreenWidth() {
  const zokxSystem* s = zokxSystem::Get();
  return s != nullptr && s->GetScreenWidth() != 0 ? static_cast<float>(s->GetScreenWidth()) : zokxViewLogicalWidth();
}
float ScreenHeight() {
  const zokxSystem* s = zokxSystem::Get();
  return s != nullptr && s->GetScreenHeight() != 0 ? static_cast<float>(s->GetScreenHeight()) : zokxViewLogicalHeight();
}

}  // namespace

zokxOutlineFilter* zokxOutlineFilter::GetInstance() { return &g_filter; }

void zokxOutlineFilter::SetTargets(int32_t colourId, int32_t maskId, int32_t depthId) {
  colourId_ = colourId;
  maskId_ = maskId;
  depthId_ = depthId;
}

void zokxOutlineFilter::Draw() {
  if (view_ == nullptr || enabled != 1) return;
  const zokxDrawEnv* env = zokxDrawEnv::GetCurrent();
  const auto* mode = env != nullptr ? static_cast<const int32_t*>(env->GetParam(3)) : nullptr;
  Render(mode != nullptr && *mode != 0 ? kZokxShaderOutlineMode : kZokxShaderOutline);
}

void zokxOutlineFilter::Render(int32_t shader) {
  zokxView& view = *view_;
  const float keptX = view.viewportX, keptY = view.viewportY;
  const float keptW = view.viewportWidth, keptH = view.viewportHeight;
  const float sw = ScreenWidth(), sh = ScreenHeight();
  const auto w = static_cast<uint32_t>(sw), h = static_cast<uint32_t>(sh);

  zokxRenderTextureManager* textures = zokxRenderTextureManager::GetInstance();
  zokxRenderTexture* p1 = textures != nullptr ? textures->Acquire(zokxRenderTexture::kSingle, w, h, 1, 1) : nullptr;
  zokxRenderTexture* p2 = textures != nullptr ? textures->Acquire(zokxRenderTexture::kSingle, w, h, 1, 1) : nullptr;
  zokxRenderTexture* p3 = textures != nullptr ? textures->Acquire(zokxRenderTexture::kSingle, w, h, 1, 1) : nullptr;
  zokxRenderTexture* palette =
      textures != nullptr ? textures->Acquire(zokxRenderTexture::kSingle, 4, 4, 1, 2) : nullptr;

  if (p1 != nullptr && p2 != nullptr && p3 != nullptr) {
    const zokxLayerPassOps& ops = zokxGetLayerPassOps();
    int32_t colour = colourId_, mask = maskId_, depth = depthId_;
    // While multisampling the pass reads the resolved scene, whatever the
    // layer handed over.
    const zokxSceneTargets t = zokxGetSceneTargets();
    if (t.multisample != 0 && t.resolved != nullptr) {
      colour = t.resolved->GetTargetId(0);
      mask = t.resolved->GetTargetId(1);
      depth = t.resolved->GetDepthTargetId();
    }
    view.SetViewport(0.0f, 0.0f, zokxViewLogicalWidth(), zokxViewLogicalHeight());
    view.ApplyViewport();

    float projection[16];
    ops.getProjection(projection);
    ops.setOrthoProjection(0.0f, sw, 0.0f, sh, kOrthoNear, kOrthoFar);
    zokxLayerSpriteDesc sprite;
    sprite.position[2] = view.nearZ + 0.1f;
    sprite.origin[0] = keptX;
    sprite.origin[1] = keptY;
    sprite.size[0] = sw;
    sprite.size[1] = sh;
    for (float& c : sprite.colour) c = 1.0f;
    // The colour and mask planes copied as they are, the depth through the
    // depth-copy shader.
    struct Copy {
      zokxRenderTexture* into;
      int32_t from;
      uint32_t flags;
      int32_t shader;
    } copies[3] = {{p1, colour, 0x620u, -1}, {p3, mask, 0x620u, -1}, {p2, depth, 0x4020u, kZokxShaderOutlineDepthCopy}};
    for (const Copy& c : copies) {
      ops.setRenderTarget(c.into->GetTargetId(0));
      ops.setViewport(keptX, keptY, sw, sh, view.minDepth, view.maxDepth);
      ops.beginSequence();
      ops.loadIdentity();
      zokxLayerSpriteDesc copy = sprite;
      copy.flags = c.flags;
      copy.textureId = static_cast<uint32_t>(c.from);
      copy.shader = c.shader;
      ops.drawSprite(copy);
      ops.nextSequence();
      ops.setDefaultRenderTarget();
    }
    ops.setProjection(projection);

    view.SetViewport(keptX, keptY, keptW, keptH);
    zokxBeginScenePass(&view);
    ops.clear(2);
    ops.setOrthoProjection(0.0f, sw, 0.0f, sh, kOrthoNear, kOrthoFar);
    const float size[4] = {keptW, keptH, 0.0f, 0.0f};
    ops.setShaderParam(shader, "textureSize", size);
    ops.setShaderTexture(shader, "ps_texMask", p3->GetTargetId(0), kSampler);
    ops.setShaderTexture(shader, "ps_texZ", p2->GetTargetId(0), kSampler);
    ops.setShaderTexture(shader, "ColorPalette", palette != nullptr ? palette->GetTargetId(0) : 0, kSampler);
    const zokxDrawEnv* env = zokxDrawEnv::GetCurrent();
    const auto* outline = env != nullptr ? static_cast<const float*>(env->GetParam(2)) : nullptr;
    const float none[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    ops.setShaderParam(shader, "outlineColor", outline != nullptr ? outline : none);
    ops.loadIdentity();
    zokxLayerSpriteDesc pass = sprite;
    pass.flags = 0x4020u;
    pass.textureId = static_cast<uint32_t>(p1->GetTargetId(0));
    pass.shader = shader;
    ops.drawSprite(pass);
    ops.setProjection(projection);
    zokxEndScenePass();
    view.SetViewport(keptX, keptY, keptW, keptH);
  }
  if (textures != nullptr) {
    textures->Release(p1);
    textures->Release(p2);
    textures->Release(p3);
    textures->Release(palette);
  }
}
